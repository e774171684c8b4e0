-- The read-only exercise database of the bundle. The app reads these tables with
-- "select *" and takes the columns by position, so the column order is part of the format.
PRAGMA foreign_keys = ON;

-- One row per exercise. image1 and image2 are the two pictures the player alternates;
-- unit is shown after the count ("reps", or "seconds" for the one held exercise, id 0);
-- image3 is an optional further picture for the detail pages.
CREATE TABLE exercise (
    exercise_id INTEGER PRIMARY KEY,
    name        TEXT NOT NULL,
    description TEXT NOT NULL,
    image1      TEXT NOT NULL,
    image2      TEXT NOT NULL,
    unit        TEXT NOT NULL CHECK (unit IN ('reps', 'seconds')),
    image3      TEXT NOT NULL DEFAULT ''
);

-- The numbered sessions, six exercises each in the order they are done, and the popup
-- ("Id" in Popup.plist) shown after the session, 0 for none. session_id runs 1..N in table order.
CREATE TABLE session (
    session_id INTEGER PRIMARY KEY CHECK (session_id > 0),
    exercise1  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise2  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise3  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise4  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise5  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise6  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    popup      INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE sessionf (
    session_id INTEGER PRIMARY KEY CHECK (session_id > 0),
    exercise1  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise2  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise3  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise4  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise5  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    exercise6  INTEGER NOT NULL REFERENCES exercise (exercise_id),
    popup      INTEGER NOT NULL DEFAULT 0
);

-- The exercise catalogue of each plan: every listed exercise with its icon file.
CREATE TABLE List (
    id     INTEGER PRIMARY KEY REFERENCES exercise (exercise_id),
    Locked TEXT NOT NULL DEFAULT '0',
    Icon   TEXT NOT NULL
);

CREATE TABLE ListF (
    id     INTEGER PRIMARY KEY REFERENCES exercise (exercise_id),
    Locked TEXT NOT NULL DEFAULT '0',
    Icon   TEXT NOT NULL
);
