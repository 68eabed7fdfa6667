#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "device/qtx_hart_helper.h"
#include "session/controller/session_types.h"
#include "session/operations/loop_check.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace tsl::ui {

class OperationHost;
class UiPoster;

// What the loop check needs of the window: the device's address and waits,
// its message boxes and file dialogs, the record.
struct LoopCheckHooks {
    std::function<device::QTXHartHelper()> device;
    std::function<session::Answer(const session::Message&)> ask;
    std::function<std::optional<std::string>(const session::FileDialogRequest&)> askFileName;
    std::function<void(const session::LoopCheck&, const std::string& meterKind,
                       const std::string& connection)>
        recorded;
    bool simulated = false;
};

// Monitoring › Loop Check: the meter, the points and the tolerance; Run, Stop
// and Save Certificate; the table fills as each point is judged, with the
// error at each point plotted against the tolerance band. The check runs on
// the window's runner; while it runs only Stop (and a typed reading) is open.
class LoopCheckDialog : public QDialog {
    Q_OBJECT
  public:
    LoopCheckDialog(OperationHost* operations, UiPoster* poster, LoopCheckHooks hooks,
                    QWidget* parent = nullptr);
    ~LoopCheckDialog() override;

    bool running() const;
    // Run, as the button does; false when it did not start (told why).
    bool run();
    void stop();
    // The check last run; null before the first.
    const session::LoopCheck* check() const { return m_check.get(); }

    void reject() override;

  private:
    void stepped();
    void finished();
    void updateEnabling();
    void addPoint(const QString& check, const session::LoopPoint& point);
    void saveCertificate();
    // A typed meter's reading: the field opens until the person gives one.
    std::optional<double> askReading(const std::string& prompt);

    OperationHost* m_operations;
    UiPoster* m_poster;
    LoopCheckHooks m_hooks;
    QComboBox* m_kind;
    QLineEdit* m_meter;
    QLineEdit* m_points;
    QDoubleSpinBox* m_tolerance;
    QDoubleSpinBox* m_settle;
    QSpinBox* m_readings;
    QCheckBox* m_trim;
    QPushButton* m_run;
    QPushButton* m_stop;
    QPushButton* m_save;
    QLineEdit* m_typed;
    QPushButton* m_take;
    QLabel* m_status;
    QTableWidget* m_table;
    QChartView* m_plot;
    QScatterSeries* m_errors;
    QLineSeries* m_upper;
    QLineSeries* m_lower;
    QValueAxis* m_errorAxis;
    std::shared_ptr<session::LoopCheck> m_check;
    std::string m_meterKind;
    std::string m_connection;
    // The typed reading asked for, answered once on the window's thread.
    std::function<void(std::optional<double>)> m_answerReading;
};

}  // namespace tsl::ui
