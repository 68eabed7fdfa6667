/*
 * Opens a search for devices on the loop and acts on the one the user picks. The choice travels
 * from the search dialog's signal into useFoundDevice(), which stores the poll address and then
 * either starts the controller's upload for a QTX or reads any other device through
 * showGenericDevice(). All three methods ask portChoiceEnabled() first, because the line may have
 * been taken between one step and the next.
 */
#include "ui/window/main_window.h"

#include "session/operations/line_enabling.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/window/operation_host.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMetaObject>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <tuple>

#include "session/pages/form_editing.h"
#include "session/pages/texts.h"
#include "session/record/report.h"
#include "ui/views/report_drawing.h"

#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/pages/curve_and_trim_pages.h"
#include "ui/pages/input_page.h"
#include "ui/pages/output_page.h"
#include "ui/pages/range_page.h"
#include "ui/platform/cabledock_directory.h"
#include "ui/platform/settings.h"
#include "ui/platform/sounds.h"

// The devices on the loop: Find Devices, and another maker's device read and
// shown.
namespace tsl::ui {

// Returns null while the port choice is disabled, so a caller must check the result. Otherwise the
// dialog is shown without blocking, and the pointer is good only until the dialog closes, since it
// deletes itself then.
FindDevicesDialog* MainWindow::findDevices() {
    if (!portChoiceEnabled()) {
        return nullptr;
    }
    m_operations->setTiming(m_link.timing());
    auto* dialog = new FindDevicesDialog(m_operations, 0, 63, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &FindDevicesDialog::deviceChosen, this, &MainWindow::useFoundDevice);
    dialog->show();
    return dialog;
}

void MainWindow::useFoundDevice(const session::FoundDevice& device) {
    if (!device.address || !portChoiceEnabled()) {
        return;
    }
    // Set before the status refresh and the upload, so both can see the new address. Picking the
    // device at 5 puts 5 in the model and in the settings.
    m_controller.model().searchAddress = static_cast<std::uint8_t>(*device.address);
    WritePollAddress(*m_settings, *device.address);
    m_link.updateStatus();
    statusBar()->showMessage(
        tr("Poll address %1: the next operation looks for the device there.").arg(*device.address));
    if (session::IsQtxIdentity(device.identity)) {
        m_controller.Upload();
    } else {
        showGenericDevice(*device.address);
    }
}

void MainWindow::showGenericDevice(int pollAddress) {
    if (!portChoiceEnabled()) {
        return;
    }
    // Shared with the completion callback, which takes the failure or the device data from it,
    // possibly after this method has returned.
    auto read = std::make_shared<session::UniversalRead>(static_cast<std::uint8_t>(pollAddress));
    // Undone in two places: in the callback, and below when run() refuses to start. Without either
    // one the menu bar could stay disabled.
    setMenusEnabled(false);
    m_operations->setTiming(m_link.timing());
    const bool started = m_operations->run(read, [this, read, pollAddress](session::Operation&) {
        setMenusEnabled(true);
        if (const auto failure = read->Failure()) {
            if (failure->kind == hart::OutcomeKind::Stopped) {
                return;  // the user stopped it
            }
            (void)showMessage({"QTX Configuration",
                               "The device at poll address " + std::to_string(pollAddress) +
                                   " could not be read: " + hart::Describe(*failure),
                               session::Icon::Exclamation, session::Buttons::Ok});
            return;
        }
        // Made at the first successful read, then reused for later devices.
        if (m_genericDevice == nullptr) {
            m_genericDevice = new GenericDeviceDialog(this);
        }
        m_genericDevice->show(read->Device());
    });
    if (!started) {
        setMenusEnabled(true);
    }
}

}  // namespace tsl::ui
