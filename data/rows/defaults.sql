-- Default rows of every template and of every new data set: the administrator (empty
-- password, hashed when the file is made) with every right of its version, the root of the
-- department tree, the root of the estate and its map layer.

INSERT INTO Operator (nID, sName, sRemark) VALUES (1, '系统管理员', '拥有全部权限');
INSERT INTO Purview (nOpID, nType) VALUES (1, 1), (1, 2), (1, 3), (1, 4), (1, 5), (1, 6), (1, 7),
    (1, 10);
INSERT INTO Department (nID, sCode, sName, sGrade) VALUES (1, NULL, '全部部门', '');
INSERT INTO Layer (nID, sName) VALUES (1, '总平面图');
INSERT INTO HostivaRoot (nID, sName, nLayerID) VALUES (1, '宿舍管理区', 1);
