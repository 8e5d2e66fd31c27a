#pragma once

class MainWindow;

// Click of 按钮_检查: marks every slot in the current mode and plays the result clip.
void CheckAnswers(MainWindow& window);
void PlayResultSound(MainWindow& window);
