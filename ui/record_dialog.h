#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "session/session_types.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;

namespace tsl::ui {

// File › Commissioning Record: the record of a device, chosen among those
// recorded (the current device first), and its export as a PDF.
class RecordDialog : public QDialog {
    Q_OBJECT
  public:
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;
    RecordDialog(std::filesystem::path folder, std::uint32_t currentDevice,
                 FileNameAsker askFileName, QWidget* parent = nullptr);

    // Reads the folder again, keeping the chosen device.
    void reload();
    std::optional<std::uint32_t> chosenDevice() const;
    QString shownText() const;
    void exportPdf();

  private:
    void showDevice();

    std::filesystem::path m_folder;
    std::uint32_t m_current;
    FileNameAsker m_askFileName;
    QComboBox* m_devices;
    QLabel* m_notices;
    QPlainTextEdit* m_text;
};

}  // namespace tsl::ui
