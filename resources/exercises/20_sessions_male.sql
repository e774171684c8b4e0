-- The men's plan: 30 sessions, from foundational moves to hard combinations.
-- Sessions 1-6 build the basics, 7-12 add rotation and leg work, 13-20 bring in
-- planks with movement and full sit-ups, 21-30 combine the hardest moves.
-- The plank closes every third session; no exercise is in more than ten sessions.
-- The last column names the popup shown after the session (0: none).
INSERT INTO session (session_id, exercise1, exercise2, exercise3, exercise4, exercise5, exercise6, popup) VALUES
( 1,  1, 18, 10, 14, 11,  0, 0),
( 2, 26,  1, 23, 13, 19, 22, 0),
( 3,  2, 18, 14, 10, 22, 26, 1),
( 4,  1, 11, 13, 23, 26,  0, 0),
( 5,  2, 19, 10, 14, 18, 26, 0),
( 6,  1, 23, 25, 11, 22, 19, 0),
( 7,  3,  2, 13, 10, 21,  0, 0),
( 8,  5,  1, 14,  7, 19, 25, 0),
( 9,  3,  6, 18, 25, 11,  5, 0),
(10,  7,  2, 21, 13, 23,  0, 2),
(11,  5,  3,  6, 10, 22, 21, 0),
(12,  8,  1,  7, 25, 18,  6, 0),
(13, 15,  3, 16, 14, 21,  0, 0),
(14,  4,  5,  8,  2, 19, 24, 0),
(15, 16,  7,  6, 24, 13, 15, 0),
(16, 20,  3, 15, 21, 10,  0, 0),
(17,  8, 16,  4,  5, 25, 24, 0),
(18, 24,  7,  3, 15, 23, 20, 0),
(19, 20, 16,  6,  4,  2,  0, 0),
(20,  9,  8,  3, 21,  7, 24, 3),
(21, 17,  5, 16,  4, 15, 12, 0),
(22, 12,  3,  8,  7, 24,  0, 0),
(23,  9, 20,  6, 16, 21, 17, 0),
(24, 17,  4,  3, 15,  8, 12, 0),
(25, 12,  9,  7,  5, 20,  0, 0),
(26, 16, 17,  8,  4,  3, 12, 0),
(27,  9, 12, 15, 24,  7, 17, 0),
(28, 17, 20, 21,  6, 16,  0, 0),
(29,  9, 12,  8,  4, 17, 15, 0),
(30,  9, 17, 12, 20,  5,  4, 4);
