#pragma once
// The program speaks Chinese: Qt's own texts (buttons, file dialogs) and every date and number
// Qt formats take the form of the interface language, also where Qt asks the system's locale
// (the file dialog's dates), whatever locale the machine was started with.
#include <QLocale>
#include <QTranslator>
#include <memory>

QLocale InterfaceLocale();

// Before the QApplication exists: the locale Qt reads from the environment as the system's
// becomes the interface language (Qt reads it once, when it is first asked).
void SetSystemLocaleToInterfaceLanguage();

// While it lives: the interface locale is the default locale, and Qt's texts are translated.
class InterfaceLanguage {
public:
    InterfaceLanguage();
    ~InterfaceLanguage();
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    QLocale m_previous;
    QTranslator m_qtTexts;
    std::unique_ptr<QTranslator> m_missingTexts;
};
