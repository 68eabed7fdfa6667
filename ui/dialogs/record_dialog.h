#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "record/record_reader.h"
#include "session/controller/session_types.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tsl::ui {

// File › Commissioning Record: the record of a device, chosen among those
// recorded (the current device first), a day of it or all, and its export as
// a PDF signed by the technician. Records are read off the window's thread:
// a record of months never freezes the window.
class RecordDialog : public QDialog {
    Q_OBJECT
  public:
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;
    RecordDialog(std::filesystem::path folder, std::uint32_t currentDevice,
                 FileNameAsker askFileName, QString technician, QWidget* parent = nullptr);

    // Reads the folder again, keeping the chosen device.
    void reload();
    std::optional<std::uint32_t> chosenDevice() const;
    std::optional<std::string> chosenDay() const;
    QString shownText() const;
    QString technician() const;
    // True while a record is being read for the view or an export.
    bool busy() const { return m_pending > 0; }
    void exportPdf();

  signals:
    // The technician's name as it was when a record was exported.
    void technicianUsed(const QString& name);

  private:
    void listDays();
    void showDevice();
    // Reads off this thread, then hands the entries back to it.
    void readThen(std::function<void(record::RecordEntries)> then);

  public:
    // Run on the reading thread before each read: the entries still being written land first.
    void setBeforeReading(std::function<void()> wait) { m_beforeReading = std::move(wait); }

  private:
    std::function<void()> m_beforeReading;

    std::filesystem::path m_folder;
    std::uint32_t m_current;
    FileNameAsker m_askFileName;
    QComboBox* m_devices;
    QComboBox* m_days;
    QLineEdit* m_technician;
    QLabel* m_notices;
    QPlainTextEdit* m_text;
    QPushButton* m_export;
    int m_pending = 0;
    std::uint64_t m_shown = 0;  // tells the latest read from an earlier one
};

}  // namespace tsl::ui
