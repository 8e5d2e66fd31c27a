#pragma once

class MainContext;

// Keeps the check just marked in the pupil's record: the chosen pupil, the time, the sheet's code
// and recipe, 用时 when the reveal has ended, and every slot as marked. Marking never waits on
// it: a record that cannot be written is told once a session, a damaged one put aside and told.
void RecordCheck(MainContext& window);
