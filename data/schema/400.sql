-- Data version 400: the kind of a room (0 male, 1 female, 2 family).

ALTER TABLE Room ADD COLUMN nSex SMALLINT;
