/*
 * Switches Qt's texts and the default locale to Simplified Chinese for the lifetime of an
 * InterfaceLanguage object, and puts the locale back afterwards. A separate function sets the
 * process environment for code that reads the locale from there. A small built-in translator
 * supplements Qt's own catalogue.
 */
#include "shell/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>

namespace {

// Texts of Qt that its shipped Chinese catalogue lacks (the file dialog's kinds of entry).
class MissingQtTexts : public QTranslator {
public:
    // No catalogue file is loaded into this translator, so the base class would report it as
    // empty.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        static const QHash<QByteArray, QString> kIconProvider = {
            {"Folder", QStringLiteral("文件夹")},     {"File", QStringLiteral("文件")},
            {"%1 File", QStringLiteral("%1 文件")},   {"Drive", QStringLiteral("驱动器")},
            {"Shortcut", QStringLiteral("快捷方式")}, {"Alias", QStringLiteral("替身")},
            {"Unknown", QStringLiteral("未知")},
        };
        if (qstrcmp(context, "QAbstractFileIconProvider") == 0)
            return kIconProvider.value(QByteArray(sourceText));
        // A null string tells Qt that there is no translation here, and the lookup goes on to the
        // next installed translator. A missing key in the table has the same effect.
        return QString();
    }
};

} // namespace

QLocale InterfaceLocale() {
    return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
}

void SetSystemLocaleToInterfaceLanguage() {
    // LC_ALL would override every category: what it held stays the base for the others.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        // For example, LC_ALL=en_US.UTF-8 becomes LANG=en_US.UTF-8, and LC_TIME is then set to
        // zh_CN.UTF-8. Categories not listed below, such as LC_COLLATE, fall back to LANG unless
        // they have a value of their own.
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    const QByteArray name = InterfaceLocale().name().toLatin1() + ".UTF-8";
    for (const char* category :
         {"LC_TIME", "LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES", "LC_MEASUREMENT"})
        qputenv(category, name);
    // gettext prefers LANGUAGE to LC_MESSAGES, so an inherited value would otherwise win. It takes
    // a plain language name without an encoding.
    qputenv("LANGUAGE", InterfaceLocale().name().toLatin1());
}

InterfaceLanguage::InterfaceLanguage()
    : m_previous(QLocale()), m_missingTexts(std::make_unique<MissingQtTexts>()) {
    QLocale::setDefault(InterfaceLocale());
    // If the catalogue cannot be loaded, it is not installed and only the built-in texts are
    // translated.
    if (m_qtTexts.load(InterfaceLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTexts);
    // Qt searches the most recently installed translator first, so these texts are consulted
    // before the catalogue.
    QCoreApplication::installTranslator(m_missingTexts.get());
}

InterfaceLanguage::~InterfaceLanguage() {
    // Both translators are taken out while they still exist, as the members are destroyed after
    // this body. If the catalogue was never installed, its removal has no effect.
    QCoreApplication::removeTranslator(m_missingTexts.get());
    QCoreApplication::removeTranslator(&m_qtTexts);
    QLocale::setDefault(m_previous);
}
