#include "session/controller/session_controller.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// Padded with blanks and cut to exactly five characters.
std::string fiveCharacters(std::string text) {
    text.resize(5, ' ');
    return text;
}

}  // namespace

void SessionController::QuickSetScaling() {
    if (!idleAndConfirmed(Tr("Session", "Must be idle before quick setting."),
                          Tr("Session", "Quick set address."),
                          Tr("Session", "Please confirm you want to do this ?"))) {
        return;
    }
    GatherForm();
    readView();
    start(kQuickSetScaling, Tr("Session", "QUICK SET SCALING"), 0, true);
}

void SessionController::QuickSetCustomCurveMode() {
    if (!idleAndConfirmed(Tr("Session", "Must be idle before quick setting."),
                          Tr("Session", "Quick set custom curve mode."),
                          Tr("Session", "Please confirm you want to do this ?"))) {
        return;
    }
    GatherForm();
    readView();
    start(kQuickSetCustomCurveMode, Tr("Session", "QUICK SET CC MODE"));
}

void SessionController::SetCustomCurveRange() {
    if (!idleAndConfirmed(Tr("Session", "Must be idle before quick setting."),
                          Tr("Session", "Set custom curve range."),
                          Tr("Session", "Please confirm you want to do this ?"))) {
        return;
    }
    m_ui.readPage(Page::CustomCurve, m_pages);
    const auto& page = m_pages.customCurve;
    m_model.curveUpper = page.upper;
    m_model.curveLower = page.lower;
    m_model.curveUnits = kCustomCurveUnitsCode;
    m_model.curveLabel = fiveCharacters(page.units);
    readView();
    start(kSetCustomCurveRange, Tr("Session", "SETTING C.C. RANGE"));
}

void SessionController::ReadCustomCurveRange() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before quick setting."))) {
        return;
    }
    readView();
    start(kReadCustomCurveRange, Tr("Session", "READING C.C. RANGE"));
}

void SessionController::QuickSetTrimming() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before quick setting."))) {
        return;
    }
    GatherForm();
    readView();
    start(kQuickSetTrimming, Tr("Session", "QUICK SET TRIMMING"));
}

void SessionController::SetDeviceId() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before setting device ID."))) {
        return;
    }
    m_ui.readFactoryDialog(m_factory);
    m_model.newDeviceId = m_factory.deviceId & 0xFFFFFF;
    readView();
    start(kSetDeviceId, Tr("Session", "SETTING DEVICE ID"), 0, true);
}

void SessionController::SetHardwareRevision() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before setting device ID."))) {
        return;
    }
    m_ui.readFactoryDialog(m_factory);
    m_model.newHardwareRevision = static_cast<std::uint8_t>(m_factory.hardwareRevision);
    readView();
    start(kSetHardwareRevision, Tr("Session", "SETTING HARDWARE REV"), 0, true);
}

void SessionController::ReadAdditionalStatus() {
    if (refuseUnless({kIdle},
                     Tr("Session", "Must be idle before reading additional information."))) {
        return;
    }
    readView();
    start(kReadAdditionalStatus, Tr("Session", "GETTING ADDIONTAL STATUS"), 0, true);
}

void SessionController::OpenAdditionalStatusDialog() {
    if (refuseUnless({kIdle},
                     Tr("Session", "Must be idle before reading additional information."))) {
        return;
    }
    if (m_statusShown) {
        return;
    }
    m_ui.showDialog(Dialog::AdditionalStatus, true);
    m_statusShown = true;
    m_status.hexLine.clear();
    m_ui.writeStatusDialog(m_status);
    ReadAdditionalStatus();
}

void SessionController::OpenFactoryDialog() {
    if (m_factoryShown) {
        return;
    }
    m_ui.showDialog(Dialog::Factory, true);
    m_factory.deviceId = m_model.deviceId;
    m_factory.hardwareRevision = m_model.hardwareRevision;
    m_ui.writeFactoryDialog(m_factory);
    m_factoryShown = true;
}

void SessionController::OpenCustomTableDialog() {
    GatherForm();
    if (!m_tableShown) {
        m_table.rangeUpper = m_model.tableRangeUpper;
        m_table.rangeLower = m_model.tableRangeLower;
        m_ui.showDialog(Dialog::CustomTable, true);
        m_tableShown = true;
        m_ui.writeTableDialog(m_table);
    }
    if (m_ui.activePage() == Page::CustomCurve) {
        m_ui.writePage(Page::CustomCurve, m_pages);
    }
}

void SessionController::CloseDialog(Dialog dialog) {
    m_ui.showDialog(dialog, false);
    switch (dialog) {
        case Dialog::Factory:
            m_factoryShown = false;
            break;
        case Dialog::CustomTable:
            m_tableShown = false;
            break;
        case Dialog::AdditionalStatus:
            m_statusShown = false;
            break;
    }
}

void SessionController::ShowDeviceInformation() {
    m_ui.showMessage({Tr("Session", "Device Information"), DeviceInformationText(m_model),
                      Icon::None, Buttons::Ok});
}

}  // namespace tsl::session
