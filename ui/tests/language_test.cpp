// The program's language: every translation is found the way the code asks for
// it and keeps the arguments its source has; the session's texts and numbers
// follow the desktop.
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>
#include <vector>

#include "session/controller/activity_end_text.h"
#include "session/controller/session_types.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"
#include "ui/platform/translations.h"
#include "ui/tests/program_test.h"

using namespace tsl;

namespace {

// One message of the .ts file. For a numerus message, translation holds only the first of its
// plural forms.
struct Translated {
    QString context;
    QString source;
    QString translation;
    bool numerus = false;
};

// The messages of a .ts file, carriage returns (lupdate writes them as
// <byte value="xd"/>) put back.
std::vector<Translated> ReadTs(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty list, which the caller's check on the number of messages
    // turns into a failure.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&file);
    std::vector<Translated> messages;
    QString context;
    // Points at the field of message that is being filled, and is null elsewhere, so white space
    // between elements is dropped. Text can come in several pieces, hence the appending. A byte
    // element adds to the same field: "xd" loses its x, and d read as hexadecimal is 13, the
    // carriage return.
    QString* text = nullptr;
    Translated message;
    // atEnd() is also true after a parse error, so a damaged file yields the messages before the
    // damage.
    while (!xml.atEnd()) {
        xml.readNext();
        const auto name = xml.name();
        if (xml.isStartElement()) {
            if (name == QLatin1String("name")) {
                // Reads up to the closing tag; the context then holds for the messages that
                // follow, until the next name.
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                message = Translated{
                    context,
                    {},
                    {},
                    xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes")};
            } else if (name == QLatin1String("source")) {
                text = &message.source;
            } else if ((name == QLatin1String("translation") && !message.numerus) ||
                       (name == QLatin1String("numerusform") && message.translation.isEmpty())) {
                // A plural message fills this from its first numerusform; the later ones find the
                // field no longer empty and are passed over.
                text = &message.translation;
            } else if (name == QLatin1String("byte") && text != nullptr) {
                *text += QChar(xml.attributes()
                                   .value(QLatin1String("value"))
                                   .toString()
                                   .mid(1)
                                   .toInt(nullptr, 16));
            }
        } else if (xml.isCharacters() && text != nullptr) {
            *text += xml.text();
        } else if (xml.isEndElement()) {
            if (name == QLatin1String("source") || name == QLatin1String("translation") ||
                name == QLatin1String("numerusform")) {
                text = nullptr;
            }
            if (name == QLatin1String("message")) {
                // Added at the closing tag, when source and translation are both complete.
                messages.push_back(message);
            }
        }
    }
    return messages;
}

// The arguments a text takes: printf conversions in order for the session's,
// Qt's %1 … %9 (in any order) for the window's.
QStringList Arguments(const Translated& m, const QString& text) {
    // Finds "%d", "%.1f" or "%ld" with flags and lengths, so a translation must keep the exact
    // conversion. "%%" is matched as well and has to be kept too.
    static const QRegularExpression printf(QStringLiteral("%[-+#0-9.]*[lhz]*[diouxXcspfFgGeE%]"));
    static const QRegularExpression qt(QStringLiteral("%[1-9n]"));
    QStringList found;
    for (const auto& match :
         (m.context == QLatin1String("Session") ? printf : qt).globalMatch(text)) {
        found << match.captured();
    }
    if (m.context != QLatin1String("Session")) {
        // Qt's arguments carry their number, so "%2 of %1" equals "%1: %2" once sorted. The printf
        // ones are taken by position and must stay in order.
        found.sort();
    }
    return found;
}

}  // namespace

// English again for the tests that follow, whichever check failed.
struct BackToEnglish {
    // A failing QVERIFY returns from the test, and the destructor still runs then; clean-up at the
    // end of the function would be skipped.
    ~BackToEnglish() {
        QLocale::setDefault(QLocale::c());
        tsl::ui::testing::WindowFixture::removeTranslations();
    }
};

void ProgramTest::everyTranslationIsFoundAsTheCodeAsksAndKeepsItsArguments() {
    const BackToEnglish english;
    QVERIFY(ui::InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    const auto messages = ReadTs(QStringLiteral(":/test/translations/qtx-config_de.ts"));
    // Without this, a file that could not be read would pass, as the loop below would have nothing
    // to check.
    QVERIFY(messages.size() > 500);
    for (const auto& m : messages) {
        const QString where = m.context + QStringLiteral(": ") + m.source;
        QVERIFY2(!m.translation.isEmpty(), qPrintable(where));
        QCOMPARE(Arguments(m, m.translation), Arguments(m, m.source));
        // A plural message needs a count to choose its form, so only its arguments are compared
        // here.
        if (m.numerus) {
            continue;
        }
        // As the code asks: the session through its hook, a widget's tr() with
        // its namespace, a free function's as QObject.
        const QByteArray source = m.source.toUtf8();
        // A context "MainWindow" is asked for as "tsl::ui::MainWindow", while "QObject" stays as
        // it is. translate() returns the source text when it finds nothing, so a wrong context
        // shows as a difference below.
        const QString found =
            m.context == QLatin1String("Session")
                ? QString::fromUtf8(session::Tr("Session", source.constData()))
                : QCoreApplication::translate((m.context == QLatin1String("QObject")
                                                   ? m.context
                                                   : QStringLiteral("tsl::ui::") + m.context)
                                                  .toUtf8()
                                                  .constData(),
                                              source.constData());
        QVERIFY2(found == m.translation, qPrintable(where + QStringLiteral(" -> ") + found));
    }
}

void ProgramTest::theSessionSpeaksTheDesktopsLanguageAndNumbers() {
    const BackToEnglish backToEnglish;
    device::QTXHartHelper model;
    model.damping = 2.5f;
    // The 3 is the command number, which the expected texts name as "command 3" and "Kommando 3".
    const auto failed = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 3);
    // Builds both texts anew at each call from the same model and outcome, so only the language
    // and locale set at that moment can make them differ.
    const auto texts = [&] {
        return std::pair(session::SummaryText(model),
                         session::ActivityEndText(session::kUpload, failed, {}));
    };
    const auto [english, englishEnd] = texts();
    QVERIFY2(english.find("Damping : 2.5 Secs") != std::string::npos, english.c_str());
    QCOMPARE(englishEnd, std::string("Upload failed: no response from the device (command 3): the "
                                     "configuration was not read completely"));

    QVERIFY(ui::InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    // The translations change the words; the default locale is set for the numbers, so that 2.5
    // reads 2,5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto [german, germanEnd] = texts();
    // English is restored before the German texts are checked; they are finished strings by now
    // and do not change with it.
    QLocale::setDefault(QLocale::c());
    removeTranslations();
    QVERIFY2(german.find("Dämpfung : 2,5 s") != std::string::npos, german.c_str());
    QCOMPARE(germanEnd, std::string("Lesen aus dem Gerät fehlgeschlagen: keine Antwort vom Gerät "
                                    "(Kommando 3): die Konfiguration wurde nicht vollständig "
                                    "gelesen"));
    // Back in English, the session speaks it again.
    QCOMPARE(texts().first, english);
}
