#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hart/outcome.h"

namespace tsl::session {

// Activity codes of the session; codes not listed are never assigned.
enum Activity : int {
    kIdle = 0,
    kUpload = 1,
    kDownload = 2,
    kMonitor = 3,
    kSearch = 7,
    kUserTrimLow = 8,
    kUserTrimHigh = 9,
    kResetUserTrim = 10,
    kSetDeviceId = 13,
    kSetHardwareRevision = 14,
    kFactoryTrimLow = 15,
    kFactoryTrimHigh = 16,
    kResetFactoryTrim = 17,
    kDownloadTable = 18,
    kDownloadTrimPoints = 20,
    kTrimPoint1 = 21,
    kTrimPoint2 = 22,
    kReadAdditionalStatus = 23,
    kLoopTest = 24,
    kQuickSetTrimming = 31,
    kSetCustomCurveRange = 32,
    kReadCustomCurveRange = 33,
    kUploadTable = 34,
    kQuickSetCustomCurveMode = 35,
    kQuickSetScaling = 36,
    kCaptureLowerRange = 41,
    kCaptureUpperRange = 42,
    kPortSetup = 52,
};

// How an activity ended: what happened and, in one line, what it means for the
// device ("stopped after point 15 of 60: the device holds a mixed table —
// download it again").
struct ActivityEnd {
    int activity = 0;
    hart::Outcome outcome;
    std::string text;
};

enum class Sound { Warning, DataError, SystemExclamation, SystemAsterisk };
enum class Icon { None, Exclamation, Information, Stop };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    std::string title;
    std::string text;
    Icon icon = Icon::Exclamation;
    Buttons buttons = Buttons::Ok;
    bool defaultNo = false;  // Enter and Escape answer No
};

// The communication indicator's four states.
enum class Indicator { None, DarkGreen, BrightGreen, Red, DarkRed };

// The main form's strings and values ("the view"), in display form.
struct ViewState {
    std::string caption = "IDLE";
    std::string identity;
    std::string tag;
    int day = 0;
    std::string month;
    int year = 0;
    std::string descriptor;
    std::string message;
    std::string summary;
    std::string comms;
    int modeIndex = 0;
    std::string pvText;
    std::string currentText;
    std::string percentText;
    std::string deviceStatus;
};

enum class Page { Input = 0, Range = 1, Output = 2, Trimming = 3, CustomCurve = 4 };

// Page data in display units (ms for the time modes, mV, seconds, mA).
struct InputPageData {
    float thresholdMv = 0.0f;
    float hysteresisMv = 0.0f;
    float timeoutS = 10.0f;  // moves in 0.5 s steps
    int debounceMs = 0;
    int averaging = 0;
    bool failOnTimeout = false;
    bool dcInput = false;
    bool lowPass = false;
    bool thresholdEnabled = false;  // first enable flag: not contact closure
    bool inputTypeEnabled = false;  // second: the coupling is selectable
    float lowerRangeValue = 0.0f;
};

struct RangePageData {
    float lowerSensorLimit = 0.0f;
    float upperSensorLimit = 0.0f;
    float lowerConformanceLimit = 0.0f;
    float upperConformanceLimit = 0.0f;
    float lowerRangeValue = 0.0f;
    float upperRangeValue = 0.0f;
    float underRangeLimit = 0.0f;
    float overRangeLimit = 0.0f;
    bool underRangeEnabled = false;
    bool overRangeEnabled = false;
    bool scalingEnabled = false;
    float scalingLower = 0.0f;
    float scalingUpper = 0.0f;
    std::string scalingUnits;
    bool customCurveEnabled = false;
    int mode = 0;
    int unitsCode = 0;
    std::string sensorLimitsLabel;
};

struct OutputPageData {
    float damping = 0.0f;
    int lowerTenths = 0;
    int upperTenths = 0;
    float lowerMa = 0.0f;
    float upperMa = 0.0f;
    bool failHigh = false;
    int displayMode = 0;
    bool failModeVisible = true;
};

struct TrimmingPageData {
    float point1 = 0.0f;
    float point2 = 0.0f;
    bool userTrim = false;
    bool twoPoints = false;
    int trimState = 0;        // 0 factory, 1 one point, 2 two points
    std::string readCurrent;  // the read-current edit, as typed
    float loopTestValue = 4.0f;
    std::string prompt = "Fix current first";  // source texts: the page translates them
    bool lowEnabled = true;
    bool highEnabled = true;
    bool unfixEnabled = false;
    std::string lowCaption = "Fix Current Low";
    std::string highCaption = "Fix Current High";
    std::string trimmedPoint1;
    std::string trimmedPoint2;
    bool captured = false;
};

// HART units codes of the range in the frequency and the time modes.
inline constexpr std::uint8_t kHertzUnitsCode = 38;
inline constexpr std::uint8_t kSecondsUnitsCode = 51;

// The units code the Custom Curve page sends with the curve's range.
inline constexpr std::uint8_t kCustomCurveUnitsCode = 32;

struct CustomCurvePageData {
    bool refreshed = false;  // set by every refresh
    std::string note;        // emptied by every refresh
    float upper = 0.0f;
    float lower = 0.0f;
    int unitsCode = kCustomCurveUnitsCode;  // fixed; never read from the device
    std::string units;
    bool enabled = false;
};

struct Pages {
    InputPageData input;
    RangePageData range;
    OutputPageData output;
    TrimmingPageData trimming;
    CustomCurvePageData customCurve;
};

inline constexpr int kMaxCurvePoints = 128;

struct TableDialogData {
    std::array<float, kMaxCurvePoints> x{};
    std::array<float, kMaxCurvePoints> y{};
    int count = 0;
    int page = 0;
    std::string status;
    int progress = 0;
    bool transferIndicator = false;
    float rangeUpper = 100.0f;
    float rangeLower = 0.0f;
};

struct FactoryDialogData {
    std::uint32_t deviceId = 0;
    int hardwareRevision = 0;
    std::string outputCurrent;  // the read-current edit, as typed
    bool lowEnabled = true;
    bool highEnabled = true;
    bool unfixEnabled = false;
    std::string lowCaption = "Fix Current @ 4mA";
    std::string highCaption = "Fix Current @ 20mA";
};

struct StatusDialogData {
    std::string hexLine;
    std::string text;
};

enum class Dialog { Factory, CustomTable, AdditionalStatus };

struct FileDialogRequest {
    bool save = false;
    std::string defaultExtension;  // "qtx" or "QTX"
    std::string fileName;          // "*.qtx" or "*.QTX"
    std::string filter;            // "QTX Configuration Files (*.qtx)|*.qtx|"
    std::string folder;            // where the dialog starts
};

// A save dialog for one kind of file: SaveRequest("csv", "CSV Files").
inline FileDialogRequest SaveRequest(const std::string& extension, const std::string& kind) {
    FileDialogRequest request;
    request.save = true;
    request.defaultExtension = extension;
    request.fileName = "*." + extension;
    request.filter = kind + " (*." + extension + ")|*." + extension + "|";
    return request;
}

}  // namespace tsl::session
