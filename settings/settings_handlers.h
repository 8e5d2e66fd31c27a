#pragma once

class MainWindow;
class QLineEdit;

void SwitchMode(MainWindow& window);                               // tab changed
void ValidateRange(MainWindow& window, const QLineEdit& otherBox); // a range box's text changed
void BlinkRangeFrames(MainWindow& window);                         // tick of 时钟_错误
void AdvanceCover(MainWindow& window);                             // tick of 时钟_计时
void RevealCheckButton(MainWindow& window);                        // 编辑框_答题50 changed
