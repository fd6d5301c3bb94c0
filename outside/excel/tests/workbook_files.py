"""Byte-level tools for the test workbooks: a compound-file writer that puts a workbook stream
under any name (small streams in the short-stream area, 512- or 4096-byte sectors), and the
records of a BIFF stream split into substreams and joined again, so that a test workbook can
take the layouts other writers use."""
import struct

END_OF_CHAIN = 0xFFFFFFFE
FREE = 0xFFFFFFFF
FAT_SECTOR = 0xFFFFFFFD
MINI_CUTOFF = 4096
MINI_SIZE = 64


def _dir_entry(name, kind, start, size, child=FREE, right=FREE):
    encoded = name.encode("utf-16le") + b"\0\0"
    entry = encoded.ljust(64, b"\0")
    entry += struct.pack("<HBB", len(encoded), kind, 1)  # black
    entry += struct.pack("<III", FREE, right, child)
    entry += b"\0" * 36  # class id, state bits, times
    entry += struct.pack("<III", start, size, 0)
    return entry


def compound_file(streams, sector_shift=9):
    """streams: [(name, bytes)] at the root of a new compound file."""
    sector_size = 1 << sector_shift
    sectors, fat = [], []

    def add_chain(data):
        if not data:
            return END_OF_CHAIN
        count = (len(data) + sector_size - 1) // sector_size
        start = len(sectors)
        for i in range(count):
            sectors.append(data[i * sector_size:(i + 1) * sector_size].ljust(sector_size, b"\0"))
            fat.append(start + i + 1 if i + 1 < count else END_OF_CHAIN)
        return start

    mini, mini_fat, placed = b"", [], []
    for name, data in streams:
        if len(data) < MINI_CUTOFF:
            start = len(mini) // MINI_SIZE
            count = (len(data) + MINI_SIZE - 1) // MINI_SIZE
            mini_fat += [start + i + 1 for i in range(count - 1)] + [END_OF_CHAIN]
            mini += data.ljust(count * MINI_SIZE, b"\0")
            placed.append((name, start, len(data)))
        else:
            placed.append((name, None, data))
    root_start = add_chain(mini)
    children = []
    for i, (name, start, data) in enumerate(placed):
        right = i + 2 if i + 1 < len(placed) else FREE
        if start is None:
            children.append(_dir_entry(name, 2, add_chain(data), len(data), right=right))
        else:
            children.append(_dir_entry(name, 2, start, data, right=right))
    directory = _dir_entry("Root Entry", 5, root_start, len(mini), child=1 if children else FREE)
    directory += b"".join(children)
    dir_start = add_chain(directory)
    mini_fat_start = END_OF_CHAIN
    mini_fat_sectors = 0
    if mini_fat:
        mini_fat_bytes = struct.pack("<%dI" % len(mini_fat), *mini_fat)
        mini_fat_start = add_chain(mini_fat_bytes)
        mini_fat_sectors = (len(mini_fat_bytes) + sector_size - 1) // sector_size
    per_sector = sector_size // 4
    fat_count = 1
    while len(sectors) + fat_count > fat_count * per_sector:
        fat_count += 1
    assert fat_count <= 109
    fat_start = len(sectors)
    fat += [FAT_SECTOR] * fat_count
    fat += [FREE] * (fat_count * per_sector - len(fat))
    fat_bytes = struct.pack("<%dI" % len(fat), *fat)
    for i in range(fat_count):
        sectors.append(fat_bytes[i * sector_size:(i + 1) * sector_size])
    version = 4 if sector_shift == 12 else 3
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, version, 0xFFFE, sector_shift, 6) + b"\0" * 6
    dir_sectors = (len(directory) + sector_size - 1) // sector_size if version == 4 else 0
    header += struct.pack("<IIIIIIIII", dir_sectors, fat_count, dir_start, 0, MINI_CUTOFF,
                          mini_fat_start, mini_fat_sectors, END_OF_CHAIN, 0)
    header += struct.pack("<109I", *([fat_start + i for i in range(fat_count)] +
                                     [FREE] * (109 - fat_count)))
    header = header.ljust(sector_size, b"\0")
    return header + b"".join(sectors)


def records(stream):
    out, at = [], 0
    while at + 4 <= len(stream):
        kind, length = struct.unpack_from("<HH", stream, at)
        out.append([kind, stream[at + 4:at + 4 + length]])
        at += 4 + length
    return out


def substreams(stream):
    """[globals, first sheet, ...], each a list of [type, data] from its BOF to its EOF."""
    parts = []
    for kind, data in records(stream):
        if kind == 0x0809 and (not parts or parts[-1][-1][0] == 0x000A):
            parts.append([])
        parts[-1].append([kind, data])
    return parts


def join(parts, fix_sheet_offsets=True):
    """The stream of the substreams, each sheet record pointing at its substream."""
    if fix_sheet_offsets:
        at = sum(4 + len(d) for _, d in parts[0])
        offsets = []
        for part in parts[1:]:
            offsets.append(at)
            at += sum(4 + len(d) for _, d in part)
        sheet = 0
        for record in parts[0]:
            if record[0] == 0x0085:
                record[1] = struct.pack("<I", offsets[sheet]) + record[1][4:]
                sheet += 1
    return b"".join(struct.pack("<HH", k, len(d)) + d for part in parts for k, d in part)


def unicode_string(text, rich_runs=0):
    """A BIFF8 text with a 16-bit count: compressed when every character fits a byte."""
    wide = any(ord(c) > 0xFF for c in text)
    flags = (0x01 if wide else 0) | (0x08 if rich_runs else 0)
    out = struct.pack("<HB", len(text), flags)
    if rich_runs:
        out += struct.pack("<H", rich_runs)
    out += text.encode("utf-16le" if wide else "latin-1")
    out += b"\0\0\0\0" * rich_runs
    return out


def shared_texts(data):
    """The texts of an SST record that needs no CONTINUE."""
    unique = struct.unpack_from("<I", data, 4)[0]
    at, texts = 8, []
    for _ in range(unique):
        count, flags = struct.unpack_from("<HB", data, at)
        at += 3
        runs = ext = 0
        if flags & 0x08:
            runs = struct.unpack_from("<H", data, at)[0]
            at += 2
        if flags & 0x04:
            ext = struct.unpack_from("<I", data, at)[0]
            at += 4
        width = 2 if flags & 0x01 else 1
        raw = data[at:at + count * width]
        texts.append(raw.decode("utf-16le" if width == 2 else "latin-1"))
        at += count * width + 4 * runs + ext
    return texts
