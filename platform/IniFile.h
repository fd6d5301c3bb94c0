#pragma once
// INI files read and written the way the Windows profile functions do it
// (GetPrivateProfileString, GetPrivateProfileInt, WritePrivateProfileString), so that every
// setting of the system keeps the behaviour its readers rely on:
// - section and key names compare without regard to case; the first match wins;
// - a missing file, section or key gives the default; blanks around a value are dropped, and
//   a value enclosed in matching quotes loses them;
// - a value is cut to the reader's buffer less one character (254 of a 255 buffer);
// - writing creates the file (not its folder) and keeps every other line as it stands.
// The file is read on every call; files are UTF-8.
#include <QString>
#include <QStringList>

namespace platform {

class IniFile {
public:
    // The buffer size the system's readers pass: values come back cut to 254 characters.
    static constexpr int DefaultBufferSize = 255;

    explicit IniFile(QString path);

    const QString& Path() const { return path_; }

    // GetPrivateProfileString: the value, else the default without its trailing blanks;
    // either is cut to bufferSize - 1 characters (nothing when bufferSize is 0 or less).
    QString GetString(const QString& section, const QString& key,
                      const QString& defaultValue = QString(),
                      int bufferSize = DefaultBufferSize) const;

    // GetPrivateProfileInt: a missing or empty value gives the default; otherwise the leading
    // integer of the value (blanks, a sign, decimal digits or 0x and hex digits; 0 when the
    // value does not begin with a number).
    int GetInt(const QString& section, const QString& key, int defaultValue) const;

    // WritePrivateProfileString: sets the key, adding the section or the key where missing.
    // False when the file cannot be written.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    // The value written as "%d".
    bool WriteInt(const QString& section, const QString& key, int value);
    // WritePrivateProfileString with a null value (key) or a null key (section).
    bool DeleteKey(const QString& section, const QString& key);
    bool DeleteSection(const QString& section);

    // Names in file order, as the profile functions list them with a null section or key.
    QStringList SectionNames() const;
    QStringList KeyNames(const QString& section) const;

private:
    QString path_;
};

} // namespace platform
