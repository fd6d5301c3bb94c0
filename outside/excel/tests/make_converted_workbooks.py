#!/usr/bin/python3
"""Writes test workbooks as a spreadsheet program writes them: .xlsx files with number formats
and formulas (openpyxl), turned into BIFF8 .xls by Gnumeric's ssconvert, which computes the
formulas and stores their results as the spreadsheet does. Writes into the folder given as the
first argument."""
import datetime
import os
import subprocess
import sys
import tempfile

import openpyxl

# (value, number format) in column A; the formulas of column B read them.
FORMATTED = [
    (123, "00000"),
    (3.5, "0.00"),
    (0.974, "0.0%"),
    (1234.5, "#,##0.00"),
    (200000, "0.00E+00"),
    (datetime.time(10, 30), "hh:mm"),
    (datetime.date(2024, 3, 5), "yyyy-mm-dd"),
    (datetime.date(2024, 3, 5), "m/d/yy"),
    (datetime.datetime(2024, 3, 5, 14, 5, 9), "yyyy-mm-dd hh:mm:ss"),
    (datetime.time(14, 5), "h:mm AM/PM"),
    (1.5, "[h]:mm:ss"),
    (-1234.5, "#,##0.00;[Red](#,##0.00)"),
    (0, '0.00;-0.00;"零"'),
    (1234.5, "#,##0.00 [$€-407]"),
    (1234.56, '"¥"#,##0.00'),
    ("text", '"Name: "@'),
    ("  带空格  ", "General"),
    (0.1 + 0.2, "General"),
    (123456789012, "General"),
    (1.5, "# ?/?"),
    (12345.678, "#,##0"),
    (5, '0" kg"'),
    (datetime.date(2024, 3, 5), "dddd, mmmm d, yyyy"),
    (0.5, "0%"),
    (1234567, "#,##0,"),
    (2.675, "0.00"),
    (-0.001, "0.00"),
    (datetime.date(2024, 3, 5), 'yyyy"年"m"月"d"日"'),
    (datetime.date(2024, 3, 5), "aaaa"),
    (42, "@"),
    (True, "General"),
]

FORMULAS = [
    ("=A1+1", None),
    ('=CONCATENATE("T",TEXT(A1,"000"))', None),
    ("=A2*2", None),
    ("=A1>5", None),
    ("=1/0", None),
    ('=""', None),
    ("=A4", "#,##0.00"),
    ('=TEXT(A7,"yyyy-mm-dd")', None),
    ("=1/3", None),
    ('=REPT("x",3)&"中文"', None),
]


def formats(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Übersicht"
    for r, (value, code) in enumerate(FORMATTED, start=1):
        cell = sheet.cell(row=r, column=1, value=value)
        cell.number_format = code
    for r, (formula, code) in enumerate(FORMULAS, start=1):
        cell = sheet.cell(row=r, column=2, value=formula)
        if code:
            cell.number_format = code
    book.save(path)


def codes(path):
    """Persons whose codes are numbers shown with leading zeros and whose names are formulas."""
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "人员名单"
    sheet.append(["代码", "姓名", "性别", "部门"])
    for r, number in enumerate([123, 45, 7], start=2):
        sheet.cell(row=r, column=1, value=number).number_format = "00000"
        sheet.cell(row=r, column=2, value='=CONCATENATE("T",TEXT(A%d,"000"))' % r)
        sheet.cell(row=r, column=3, value="男")
        sheet.cell(row=r, column=4, value="会计系")
    book.save(path)


def convert(xlsx, xls, home):
    env = dict(os.environ, HOME=home, GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1")
    env.pop("DISPLAY", None)
    result = subprocess.run(
        ["ssconvert", "--export-type=Gnumeric_Excel:excel_biff8", xlsx, xls],
        env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    if result.returncode != 0 or not os.path.isfile(xls) or os.path.getsize(xls) == 0:
        sys.stderr.write(result.stdout.decode("utf-8", "replace"))
        sys.exit("ssconvert could not write %s" % xls)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for name, write in [("formats", formats), ("codes", codes)]:
            xlsx = os.path.join(work, name + ".xlsx")
            write(xlsx)
            target = os.path.join(folder, name + ".xls")
            if os.path.exists(target):
                os.remove(target)
            convert(xlsx, target, work)


if __name__ == "__main__":
    main()
