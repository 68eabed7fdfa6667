#pragma once

#include <QLocale>
#include <QSettings>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link/link_factory.h"

namespace tsl::ui {

// The per-user settings: the INI file "~/.config/Tessaline/QTX Configuration.conf"
// with the sections and keys the command-line program reads too.
std::unique_ptr<QSettings> OpenSettings();

inline const QString kCommPortKey = QStringLiteral("Communications/Comm Port");

struct ManualSettings {
    QString operation = QStringLiteral("open");
    QString path = QStringLiteral("qtx_man.pdf");
    QString parameters;
    QString directory;
};
// Without a stored path, the manual installed with the program (beside it
// in the build tree), or the old default qtx_man.pdf when there is none.
ManualSettings ReadManualSettings(QSettings& settings, const QString& programFolder);
QString DefaultManualPath(const QString& programFolder, const QLocale& locale = QLocale());
int ReadCommPort(QSettings& settings);
// "Communications" / "Poll Address": where the search looks on the loop, 0 to 63.
int ReadPollAddress(QSettings& settings);
void WritePollAddress(QSettings& settings, int address);
// "Communications" / "Network Device": a HART-IP server as a link text
// (hartip://HOST:PORT, hartip+tcp://HOST:PORT); nothing when the COM port is used.
std::optional<links::LinkDescription> ReadNetworkDevice(QSettings& settings);
void WriteNetworkDevice(QSettings& settings, const std::optional<links::LinkDescription>& link);
// "Communications" / "Fast Profile": off unless the user turned it on.
bool ReadFastProfile(QSettings& settings);
void WriteFastProfile(QSettings& settings, bool on);
// "Communications" / "Master": "primary" unless the user chose "secondary".
hart::MasterRole ReadMasterRole(QSettings& settings);
void WriteMasterRole(QSettings& settings, hart::MasterRole role);
// Transfer › Verify After Download; on unless the user turned it off.
bool ReadVerifyAfterDownload(QSettings& settings);
void WriteVerifyAfterDownload(QSettings& settings, bool on);
// Transfer › Review Changes Before Download; on unless the user turned it off.
bool ReadReviewBeforeDownload(QSettings& settings);
void WriteReviewBeforeDownload(QSettings& settings, bool on);
void WriteCommPort(QSettings& settings, int port);
// The File menu's last files ("Recent File List", File1 to File4).
std::vector<std::string> ReadRecentFiles(QSettings& settings);
void WriteRecentFiles(QSettings& settings, const std::vector<std::string>& files);
// The window's place and size and its active page, as the user left them.
// Who signs the commissioning record: as last given, else the user's full name.
QString ReadTechnician(QSettings& settings);
void WriteTechnician(QSettings& settings, const QString& name);
// The folder of the last file chosen in a file dialog, where the next one opens.
QString ReadLastFolder(QSettings& settings);
void WriteLastFolder(QSettings& settings, const QString& folder);
QByteArray ReadWindowGeometry(QSettings& settings);
int ReadActivePage(QSettings& settings);
void WriteWindowState(QSettings& settings, const QByteArray& geometry, int page);

}  // namespace tsl::ui
