#pragma once

class MainContext;

// Click of 按钮_检查: hides the old wrong frames, marks every slot by the sign it shows and plays
// the result clip. The current tab picks the checker, and with it what a wrong frame does.
void CheckAnswers(MainContext& window);

// The checkers of the six modes, in tab order. Each rebuilds the answer key and the wrong count
// from the slot controls and shows the frames of the wrong slots.
void CheckAddition(MainContext& window);
void CheckSubtraction(MainContext& window);
void CheckMixedAddSub(MainContext& window);
void CheckMultiplication(MainContext& window);
void CheckDivision(MainContext& window);
void CheckMixedMulDiv(MainContext& window);

// Plays the clip that suits the wrong count of the check that has just run; does not wait.
void PlayResultSound(MainContext& window);
