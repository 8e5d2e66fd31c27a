-- A pupil's record as the first version of the program wrote it (PRAGMA user_version 1): two
-- pupils, one sheet checked three times by one of them and once by the other, and one check
-- with no sheet behind it. Only a few slots of each check are kept here.
PRAGMA application_id = 1450596982;
CREATE TABLE pupils(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE checks(id INTEGER PRIMARY KEY, pupil INTEGER NOT NULL REFERENCES pupils(id), checked_at TEXT NOT NULL, code TEXT NOT NULL, recipe TEXT NOT NULL, milliseconds INTEGER);
CREATE TABLE answers(check_id INTEGER NOT NULL REFERENCES checks(id), slot INTEGER NOT NULL, question TEXT NOT NULL, given TEXT NOT NULL, expected TEXT NOT NULL, right INTEGER NOT NULL, PRIMARY KEY(check_id, slot)) WITHOUT ROWID;
INSERT INTO pupils VALUES(1, '我');
INSERT INTO pupils VALUES(2, '小红');
INSERT INTO checks VALUES(1, 1, '2026-03-02T08:00:00Z', '1.20.0.0K3F9QZ-4', '最大数值：20', 300000);
INSERT INTO checks VALUES(2, 2, '2026-03-02T08:05:00Z', '1.20.0.0K3F9QZ-4', '最大数值：20', 250000);
INSERT INTO checks VALUES(3, 1, '2026-03-02T08:10:00Z', '1.20.0.0K3F9QZ-4', '最大数值：20', 420000);
INSERT INTO checks VALUES(4, 1, '2026-03-03T18:00:00Z', '', '', NULL);
INSERT INTO checks VALUES(5, 1, '2026-03-04T18:00:00Z', '1.20.0.0K3F9QZ-4', '最大数值：20', 200000);
INSERT INTO answers VALUES(1, 1, '13 + 6 =', '18', '19', 0);
INSERT INTO answers VALUES(1, 2, '7 + 9 =', '16', '16', 1);
INSERT INTO answers VALUES(2, 1, '13 + 6 =', '19', '19', 1);
INSERT INTO answers VALUES(3, 1, '13 + 6 =', '19', '19', 1);
INSERT INTO answers VALUES(4, 1, '0 + 0 =', '', '0', 0);
INSERT INTO answers VALUES(5, 1, '13 + 6 =', '19', '19', 1);
PRAGMA user_version = 1;
