#!/usr/bin/python3
"""Writes the test workbooks (.xls, BIFF8) into the folder given as the first argument."""
import datetime
import os
import struct
import sys
import zipfile

import xlwt

import workbook_files as wf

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


def dates(path, dates_1904):
    """Dates, times and serial numbers in the formats xlwt writes (one workbook per date
    system), on a sheet with a Chinese name."""
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = dates_1904
    sheet = book.add_sheet("人员名单")
    rows = [
        (datetime.date(2024, 3, 5), "yyyy-mm-dd"),
        (datetime.datetime(2024, 3, 5, 10, 30), "yyyy/m/d h:mm"),
        (datetime.date(2024, 3, 5), "d-mmm-yy"),
        (datetime.time(10, 30, 59), "hh:mm"),
        ((10 * 3600 + 30 * 60 + 59.6) / 86400, "hh:mm:ss"),  # xlwt drops a time's fraction
        ((10 * 3600 + 30 * 60 + 5.25) / 86400, "mm:ss.00"),
        (0, "yyyy-mm-dd"),
        (59, "yyyy-mm-dd"),
        (60, "yyyy-mm-dd"),
        (61, "yyyy-mm-dd"),
        (0.974, "0.0%"),
        (1234.5, '"¥"#,##0.00;"¥"\\-#,##0.00'),
        (-1234.5, '"¥"#,##0.00;"¥"\\-#,##0.00'),
        (45356, "yyyy-mm-dd"),
    ]
    for r, (value, code) in enumerate(rows):
        sheet.write(r, 0, value, xlwt.easyxf(num_format_str=code))
    book.save(path)


def layout_base():
    """The workbook stream that the layouts below rearrange."""
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Übersicht")
    for i, text in enumerate(LAYOUT_TEXTS):
        if text:
            sheet.write(i, 0, text)
    sheet.write(0, 1, 42)
    sheet.write(1, 1, 3.25)
    sheet.write(2, 1, datetime.date(2024, 3, 5), xlwt.easyxf(num_format_str="yyyy-mm-dd"))
    return book.get_biff_data()


# Texts the shared-text layouts store in every way a writer may: rich, empty, split across
# CONTINUE records inside their characters (the stored width changing there), at a boundary
# between texts, and inside a rich text's formatting runs.
LAYOUT_TEXTS = ["代码", "姓名", "Hausnummer: 中山路88号", "A001", "Müller", "", "学生处", "Größe",
                "张三 Zhang San"]


def split_shared_texts(texts):
    header = struct.pack("<II", len(texts), len(texts))
    t2, t4, t8 = texts[2], texts[4], texts[8]
    first = header + wf.unicode_string(texts[0], rich_runs=2) + wf.unicode_string(texts[1])
    first += struct.pack("<HB", len(t2), 0) + t2[:10].encode("latin-1")
    second = b"\x01" + t2[10:].encode("utf-16le") + wf.unicode_string(texts[3])
    rich = wf.unicode_string(t4, rich_runs=2)
    second += rich[:-4]
    third = rich[-4:] + wf.unicode_string(texts[5]) + wf.unicode_string(texts[6])
    fourth = wf.unicode_string(texts[7])
    fourth += struct.pack("<HB", len(t8), 1) + t8[:2].encode("utf-16le")
    fifth = b"\x00" + t8[2:].encode("latin-1")
    return [[0x00FC, first]] + [[0x003C, part] for part in (second, third, fourth, fifth)]


def layouts(folder):
    """The layouts other writers give a BIFF8 workbook, each holding the same cells."""
    base = layout_base()

    def save(name, stream, stream_name="Workbook", sector_shift=9):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(wf.compound_file([(stream_name, stream)], sector_shift))

    def changed(change):
        parts = wf.substreams(base)
        change(parts)
        return parts

    def split_texts(parts):
        globals_ = parts[0]
        at = [i for i, r in enumerate(globals_) if r[0] == 0x00FC][0]
        written = [t for t in LAYOUT_TEXTS if t]
        assert wf.shared_texts(globals_[at][1]) == written
        # the index that follows the shared texts cannot know their new places: left out
        parts[0] = globals_[:at] + split_shared_texts(LAYOUT_TEXTS) + [
            r for r in globals_[at + 1:] if r[0] != 0x00FF]
        empty = LAYOUT_TEXTS.index("")
        for record in parts[1]:
            if record[0] == 0x00FD:
                row, col, xf, index = struct.unpack("<HHHI", record[1])
                record[1] = struct.pack("<HHHI", row, col, xf, index + (index >= empty))
        first_cell = [i for i, r in enumerate(parts[1]) if r[0] == 0x00FD][0]
        parts[1].insert(first_cell, [0x00FD, struct.pack("<HHHI", empty, 0, 15, empty)])

    def dimension(parts, make):
        for record in parts[1]:
            if record[0] == 0x0200:
                first_row, last_row, first_col, last_col = struct.unpack_from("<IIHH", record[1])
                record[1] = make(first_row, last_row, first_col, last_col)

    save("layout_plain.xls", wf.join(changed(lambda p: None)))
    save("layout_split_texts.xls", wf.join(changed(split_texts)))
    save("layout_book_stream.xls", wf.join(changed(lambda p: None)), stream_name="Book")
    save("layout_big_sectors.xls", wf.join(changed(lambda p: None)), sector_shift=12)
    save("layout_no_dimension.xls",
         wf.join(changed(lambda p: p.__setitem__(1, [r for r in p[1] if r[0] != 0x0200]))))
    save("layout_zero_dimension.xls", wf.join(changed(
        lambda p: dimension(p, lambda *_: b"\0" * 14))))
    save("layout_short_dimension.xls", wf.join(changed(
        lambda p: dimension(p, lambda fr, lr, fc, lc: struct.pack("<IIHHH", fr, lr - 2, fc, lc - 1,
                                                                 0)))))
    save("layout_biff5_dimension.xls", wf.join(changed(
        lambda p: dimension(p, lambda fr, lr, fc, lc: struct.pack("<HHHHH", fr, lr, fc, lc, 0)))))

    def wrong_offset(parts):
        for record in parts[0]:
            if record[0] == 0x0085:
                record[1] = struct.pack("<I", 0) + record[1][4:]

    parts = changed(wrong_offset)
    save("layout_wrong_sheet_offset.xls", wf.join(parts, fix_sheet_offsets=False))

    def unversioned(parts):
        parts[0][0][1] = struct.pack("<H", 0) + parts[0][0][1][2:]

    save("layout_unversioned_bof.xls", wf.join(changed(unversioned)))

    def chart_inside(parts):
        sheet = parts[1]
        cell = [i for i, r in enumerate(sheet) if r[0] in (0x00FD, 0x027E, 0x0203)][0]
        chart = [[0x0809, struct.pack("<HHHHII", 0x0600, 0x0020, 0, 0, 0, 0)],
                 [0x1002, b"\0" * 16], [0x000A, b""]]
        parts[1] = sheet[:cell + 1] + chart + sheet[cell + 1:]

    save("layout_chart_inside.xls", wf.join(changed(chart_inside)))

    # Older versions: a BIFF5 workbook (its stream "Book", its BOFs version 0x0500), and a
    # BIFF4 worksheet, which is a bare record stream without a container.
    def biff5(parts):
        for part in parts:
            part[0][1] = struct.pack("<H", 0x0500) + part[0][1][2:]

    save("biff5.xls", wf.join(changed(biff5)), stream_name="Book")
    with open(os.path.join(folder, "biff4.xls"), "wb") as f:
        f.write(struct.pack("<HHHHH", 0x0409, 6, 0, 0x0010, 0) + struct.pack("<HH", 0x000A, 0))


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    cells(os.path.join(folder, "cells.xls"))
    persons(os.path.join(folder, "persons20.xls"), 20, EXISTING_DEPARTMENTS)
    bench_departments = ["部门%02d" % d for d in range(1, 31)]
    persons(os.path.join(folder, "persons10000.xls"), 10000, bench_departments)
    small(os.path.join(folder, "small.xls"))
    broken_files(folder, os.path.join(folder, "persons20.xls"))
    dates(os.path.join(folder, "dates1900.xls"), False)
    dates(os.path.join(folder, "dates1904.xls"), True)
    layouts(folder)


if __name__ == "__main__":
    main()
