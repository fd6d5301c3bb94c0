-- Data version 300: telephone, native place and identity number of a person.

ALTER TABLE Person ADD COLUMN sTel VARCHAR(50) COLLATE NOCASE;
ALTER TABLE Person ADD COLUMN sNative VARCHAR(50) COLLATE NOCASE;
ALTER TABLE Person ADD COLUMN sIdentCode VARCHAR(30) COLLATE NOCASE;
