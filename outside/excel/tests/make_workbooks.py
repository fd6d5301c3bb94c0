#!/usr/bin/python3
"""Writes the test workbooks (.xls, BIFF8) into the folder given as the first argument."""
import datetime
import os
import sys
import zipfile

import xlwt

HEADINGS = ["代码", "姓名", "性别", "部门", "职位", "电话", "籍贯", "证件号码", "备注"]
EXISTING_DEPARTMENTS = ["软件工程系", "网络工程系", "会计系", "市场营销系"]


class EncryptedWorkbook(xlwt.Workbook):
    """A workbook whose globals announce encryption (a FILEPASS record after the BOF)."""

    def get_biff_data(self):
        data = super().get_biff_data()
        bof_end = 4 + int.from_bytes(data[2:4], "little")
        filepass = b"\x2f\x00\x06\x00" + b"\x00\x00\x01\x00\x01\x00"
        return data[:bof_end] + filepass + data[bof_end:]


def cells(path):
    """One cell of every kind the reader must show as a user sees it."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("人员")
    sheet.write_merge(0, 0, 0, 3, "人员名单", xlwt.easyxf("align: horiz center"))
    date = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    right = xlwt.easyxf("align: horiz right")
    left = xlwt.easyxf("align: horiz left")
    rows = [
        (42, None),
        (3.25, None),
        (-7, None),
        (1234567.5, None),
        (datetime.date(2024, 3, 5), date),
        ("330106198503168793", None),
        (13620476859, None),
        (330106198503168793, None),
        ("学生处", None),
        ("右对齐", right),
        ("左对齐", left),
        (0.1, None),
        ("  带空格  ", None),
    ]
    for r, (value, style) in enumerate(rows, start=1):
        if style is None:
            sheet.write(r, 0, value)
        else:
            sheet.write(r, 0, value, style)
    # an empty cell between two texts of one row
    sheet.write(1, 1, "甲")
    sheet.write(1, 3, "丙")
    sheet.write(2, 2, 5, right)
    sheet.col(0).width = 256 * 20
    sheet.col(2).hidden = True
    book.save(path)


def persons(path, count, departments, tag=""):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    for c, heading in enumerate(HEADINGS):
        sheet.write(0, c, heading)
    for i in range(count):
        r = i + 1
        sheet.write(r, 0, "%sP%05d" % (tag, r))
        sheet.write(r, 1, "导入人员%d" % r)
        sheet.write(r, 2, "男" if i % 2 == 0 else "女")
        sheet.write(r, 3, departments[i % len(departments)])
        sheet.write(r, 4, "学生")
        sheet.write(r, 5, 13900000000 + r)
        sheet.write(r, 6, "浙江杭州")
        sheet.write(r, 7, "3301061990%08d" % r)
        sheet.write(r, 8, "第%d个" % r)
    sheet.col(1).width = 256 * 12
    sheet.col(7).width = 256 * 22
    book.save(path)


def small(path):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Sheet1")
    sheet.write(0, 0, "代码")
    sheet.write(0, 1, "姓名")
    sheet.write(1, 0, "S1")
    sheet.write(1, 1, "单人", xlwt.easyxf("align: horiz right"))
    book.save(path)


def broken_files(folder, sound):
    with open(sound, "rb") as f:
        data = f.read()
    with open(os.path.join(folder, "damaged.xls"), "wb") as f:
        f.write(data[: len(data) // 2])
    with open(os.path.join(folder, "notbook.xls"), "w", encoding="utf-8") as f:
        f.write("代码,姓名\nA1,张三\n")
    with zipfile.ZipFile(os.path.join(folder, "renamed.xls"), "w") as z:
        z.writestr("[Content_Types].xml", "<Types/>")
        z.writestr("xl/workbook.xml", "<workbook/>")
    book = EncryptedWorkbook(encoding="utf-8")
    book.add_sheet("Sheet1").write(0, 0, "secret")
    book.save(os.path.join(folder, "encrypted.xls"))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    cells(os.path.join(folder, "cells.xls"))
    persons(os.path.join(folder, "persons20.xls"), 20, EXISTING_DEPARTMENTS)
    bench_departments = ["部门%02d" % d for d in range(1, 31)]
    persons(os.path.join(folder, "persons10000.xls"), 10000, bench_departments)
    small(os.path.join(folder, "small.xls"))
    broken_files(folder, os.path.join(folder, "persons20.xls"))


if __name__ == "__main__":
    main()
