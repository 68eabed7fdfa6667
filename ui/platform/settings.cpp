/*
 * Reads and writes the user's settings, one pair of functions to most keys, all on a QSettings the
 * caller owns. Readers check numbers and fall back to a default, so a missing or hand-edited entry
 * yields a usable value. Some writers call sync(), which puts the change in the file at once,
 * where another process can read it; the others leave it to QSettings, which saves from the event
 * loop and when it is destroyed.
 */
#include "ui/platform/settings.h"

#include <QDir>
#include <QFileInfo>

#include "session/files/recent_files.h"
#include "session/record/record_keeper.h"

namespace tsl::ui {

std::unique_ptr<QSettings> OpenSettings() {
    // On Linux the native format is this INI file, ".conf" as the command line reads it.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tessaline"),
                                       QStringLiteral("QTX Configuration"));
}

// Tries each page in the first folder before going to the second. With a German locale the order
// is manual/de/index.html, manual/index.html beside the program, then the same two under share.
// When none exists, the result is the default path of ManualSettings, which is not checked for
// existence.
QString DefaultManualPath(const QString& programFolder, const QLocale& locale) {
    // The manual in the desktop's language where there is one, English otherwise.
    QStringList pages;
    // The C locale names no language, so it goes straight to the English page.
    if (locale.language() != QLocale::English && locale.language() != QLocale::C) {
        pages << QLocale::languageToCode(locale.language()) + QStringLiteral("/index.html");
    }
    pages << QStringLiteral("index.html");
    for (const QString& folder :
         {programFolder + QStringLiteral("/manual/"),
          programFolder + QStringLiteral("/../share/qtx-configuration/manual/")}) {
        for (const QString& page : pages) {
            const QFileInfo file(folder + page);
            if (file.exists()) {
                return QDir::cleanPath(file.absoluteFilePath());
            }
        }
    }
    return ManualSettings().path;
}

ManualSettings ReadManualSettings(QSettings& s, const QString& programFolder) {
    ManualSettings m;
    // The disk is searched only when the key is absent; a path that was stored, even an empty one,
    // is kept as it is.
    if (!s.contains(QStringLiteral("Help/User Manual Path"))) {
        m.path = DefaultManualPath(programFolder);
    }
    // Each value is read with the field's present content as the default, so a missing key leaves
    // the field unchanged.
    m.operation = s.value(QStringLiteral("Help/User Manual Operation"), m.operation).toString();
    m.path = s.value(QStringLiteral("Help/User Manual Path"), m.path).toString();
    m.parameters = s.value(QStringLiteral("Help/User Manual Parameters"), m.parameters).toString();
    m.directory = s.value(QStringLiteral("Help/User Manual Directory"), m.directory).toString();
    return m;
}

// Zero stands for no usable port: a missing key, text that is no number, and a value such as 300
// all give 0. The upper limit agrees with the range CabledockDirectory accepts.
int ReadCommPort(QSettings& s) {
    bool ok = false;
    const int port = s.value(kCommPortKey, 0).toInt(&ok);
    return ok && port >= 0 && port <= 255 ? port : 0;
}

// An entry outside 0 to 63, such as 64, is not clamped to the nearest limit but read as 0.
int ReadPollAddress(QSettings& s) {
    bool ok = false;
    const int address = s.value(QStringLiteral("Communications/Poll Address"), 0).toInt(&ok);
    return ok && address >= 0 && address <= 63 ? address : 0;
}

// The address is stored unchecked; the range is applied when it is read back.
void WritePollAddress(QSettings& s, int address) {
    s.setValue(QStringLiteral("Communications/Poll Address"), address);
    s.sync();
}

std::optional<links::LinkDescription> ReadNetworkDevice(QSettings& s) {
    const auto text = s.value(QStringLiteral("Communications/Network Device")).toString();
    auto link = links::ParseLink(text.toStdString());
    // A text that parses as another kind of link counts as no network device, so callers get
    // either a HART-IP link or nothing.
    if (!link || link->kind != links::LinkDescription::Kind::HartIp) {
        return std::nullopt;
    }
    return link;
}

// Without a link the key stays in the file with an empty text; it is not removed.
void WriteNetworkDevice(QSettings& s, const std::optional<links::LinkDescription>& link) {
    s.setValue(QStringLiteral("Communications/Network Device"),
               link ? QString::fromStdString(links::LinkText(*link)) : QString());
    s.sync();
}

void WriteCommPort(QSettings& s, int port) {
    s.setValue(kCommPortKey, port);
    s.sync();
}

bool ReadVerifyAfterDownload(QSettings& settings) {
    return settings.value(QStringLiteral("Transfer/Verify After Download"), true).toBool();
}

void WriteVerifyAfterDownload(QSettings& settings, bool on) {
    settings.setValue(QStringLiteral("Transfer/Verify After Download"), on);
    settings.sync();
}

bool ReadFastProfile(QSettings& settings) {
    return settings.value(QStringLiteral("Communications/Fast Profile"), false).toBool();
}

void WriteFastProfile(QSettings& settings, bool on) {
    settings.setValue(QStringLiteral("Communications/Fast Profile"), on);
}

// The comparison is exact and case-sensitive: only "secondary" selects the secondary master, and a
// missing key or any other spelling gives the primary.
hart::MasterRole ReadMasterRole(QSettings& settings) {
    return settings.value(QStringLiteral("Communications/Master")).toString() ==
                   QLatin1String("secondary")
               ? hart::MasterRole::Secondary
               : hart::MasterRole::Primary;
}

void WriteMasterRole(QSettings& settings, hart::MasterRole role) {
    settings.setValue(QStringLiteral("Communications/Master"), role == hart::MasterRole::Secondary
                                                                   ? QStringLiteral("secondary")
                                                                   : QStringLiteral("primary"));
}

bool ReadReviewBeforeDownload(QSettings& settings) {
    return settings.value(QStringLiteral("Transfer/Review Changes Before Download"), true).toBool();
}

void WriteReviewBeforeDownload(QSettings& settings, bool on) {
    settings.setValue(QStringLiteral("Transfer/Review Changes Before Download"), on);
}

// Gaps are closed up while the order is kept: with only File1 and File3 stored, the result has two
// entries. The list may therefore be shorter than kRecentFileCount, or empty.
std::vector<std::string> ReadRecentFiles(QSettings& settings) {
    std::vector<std::string> files;
    for (std::size_t i = 1; i <= session::kRecentFileCount; ++i) {
        const QString file =
            settings.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!file.isEmpty()) {
            files.push_back(file.toStdString());
        }
    }
    return files;
}

// Keys count from 1 and the vector from 0, so File1 takes files[0]. Keys past the end of the list
// are removed, or names from a longer earlier list would come back at the next read; entries
// beyond kRecentFileCount are not stored.
void WriteRecentFiles(QSettings& settings, const std::vector<std::string>& files) {
    for (std::size_t i = 1; i <= session::kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        if (i <= files.size()) {
            settings.setValue(key, QString::fromStdString(files[i - 1]));
        } else {
            settings.remove(key);
        }
    }
}

// An empty stored name counts as none, so clearing the name brings back the user's full name at
// the next read.
QString ReadTechnician(QSettings& settings) {
    const QString stored = settings.value(QStringLiteral("Record/Technician")).toString();
    return stored.isEmpty() ? QString::fromStdString(session::UserFullName()) : stored;
}

void WriteTechnician(QSettings& settings, const QString& name) {
    settings.setValue(QStringLiteral("Record/Technician"), name);
}

QString ReadLastFolder(QSettings& settings) {
    return settings.value(QStringLiteral("Window/Last Folder")).toString();
}

void WriteLastFolder(QSettings& settings, const QString& folder) {
    settings.setValue(QStringLiteral("Window/Last Folder"), folder);
}

QByteArray ReadWindowGeometry(QSettings& settings) {
    return settings.value(QStringLiteral("Window/Geometry")).toByteArray();
}

// Pages are numbered 0 to 4; a stored 5, a negative number or text that is no number opens the
// first page.
int ReadActivePage(QSettings& settings) {
    bool ok = false;
    const int page = settings.value(QStringLiteral("Window/Page"), 0).toInt(&ok);
    return ok && page >= 0 && page < 5 ? page : 0;
}

void WriteWindowState(QSettings& settings, const QByteArray& geometry, int page) {
    settings.setValue(QStringLiteral("Window/Geometry"), geometry);
    settings.setValue(QStringLiteral("Window/Page"), page);
}

}  // namespace tsl::ui
