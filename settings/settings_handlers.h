#pragma once

class MainContext;
class QLineEdit;

void SwitchMode(MainContext& window);                               // tab changed
void ValidateRange(MainContext& window, const QLineEdit& otherBox); // a range box's text changed
void BlinkRangeFrames(MainContext& window);                         // tick of 时钟_错误
void AdvanceCover(MainContext& window);                             // tick of 时钟_计时
void RevealCheckButton(MainContext& window);                        // 编辑框_答题50 changed
