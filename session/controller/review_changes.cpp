/*
 * Compares what a download would send with the configuration the record holds for the device.
 * ReviewDownload() works on a dated copy of the model, and PendingChanges() keeps just the
 * differences. ReadForReview() packs the form into an image and starts an upload over the model;
 * endActivity() then has restoreKeptForm() put the form back.
 */
#include "session/controller/session_controller.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

// Comparing the form with the device before a download.
namespace tsl::session {

namespace {

void StampDate(device::QTXHartHelper& model, const Date& date) {
    model.dateDay = static_cast<std::uint8_t>(date.day);
    model.dateMonth = static_cast<std::uint8_t>(date.month);
    // One byte counts from 1900, so 2024 is kept as 124 and 2155 is the last year that fits.
    model.dateYear = static_cast<std::uint8_t>(date.yearSince1900);
}

}  // namespace

void SessionController::stampToday() {
    const Date today = m_today.value_or(Today());
    StampDate(m_model, today);
    m_view.day = today.day;
    m_view.month = MonthAbbreviation(today.month);
    m_view.year = today.yearSince1900 + 1900;
}

std::optional<PendingReview> SessionController::ReviewDownload() {
    const auto& device = m_record.deviceConfiguration();
    if (m_activity != kIdle || !device) {
        return std::nullopt;
    }
    // What Download would send, without touching the form.
    GatherForm();
    readView();
    auto sent = m_model;
    StampDate(sent, m_today.value_or(Today()));
    return PendingReview{CompareConfigurations(*device, sent), ReviewRows(*device, sent),
                         LintConfiguration(sent)};
}

std::optional<std::vector<FieldDifference>> SessionController::PendingChanges() {
    auto review = ReviewDownload();
    if (!review) {
        return std::nullopt;
    }
    return std::move(review->changes);
}

void SessionController::ReadForReview() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before uploading."))) {
        return;
    }
    GatherForm();
    readView();
    // Taken before Upload(), which clears two of these values and lets the replies overwrite the
    // model.
    m_keptForm = KeptForm{device::WriteConfigurationImage(m_model), m_formComplete,
                          m_configurationUploaded, m_shortFileBytes};
    Upload();
    // With no upload running the image must go, or the next activity to end would put it over the
    // form.
    if (m_activity != kUpload) {
        m_keptForm.reset();
    }
}

void SessionController::restoreKeptForm() {
    // Needs a kept form, which endActivity() checks first. A successful upload has zeroed
    // m_shortFileBytes by then, so the old count comes back from here.
    const auto kept = std::move(*m_keptForm);
    m_keptForm.reset();
    device::ReadConfigurationImage(kept.image, m_model);
    // As a file's: the image holds the mode, the units follow from it.
    const bool timeMode = m_model.measurementMode >= 1 && m_model.measurementMode <= 3;
    m_model.pvUnits = m_model.rangeUnits = timeMode ? kSecondsUnitsCode : kHertzUnitsCode;
    SetSensorLimits(m_model);
    m_formComplete = kept.formComplete;
    m_configurationUploaded = kept.configurationUploaded;
    m_shortFileBytes = kept.shortFileBytes;
    RefreshForm();
}

}  // namespace tsl::session
