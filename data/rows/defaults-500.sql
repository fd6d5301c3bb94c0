-- Default rows from data version 500 on: articles and charges came with rights 11 and 12.

INSERT INTO Purview (nOpID, nType) VALUES (1, 11), (1, 12);
