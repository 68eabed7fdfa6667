#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A bench or handheld meter that reads the loop's current: SCPI over TCP or
// USB-TMC, a meter that sigrok-cli drives (a separate program), or readings
// a person types. Blocking calls: a front end runs them off its own thread.
namespace tsl::meter {

enum class ErrorKind {
    Usage,          // the meter's description cannot be read
    Unreachable,    // it could not be reached or opened
    Silent,         // it stopped answering
    WrongFunction,  // it measures something other than DC current
    Overload,       // it reads out of its range (OL)
    BadReading,     // an answer that is not a number
    Cancelled,      // the reading was given up (Stop, Ctrl-C)
};

struct Error {
    ErrorKind kind = ErrorKind::Unreachable;
    std::string text;
};

// Maker, model and serial number as the meter names itself.
struct Identity {
    std::string maker;
    std::string model;
    std::string serial;
    std::string firmware;
    // "Maker Model, serial S" (what is known of it).
    std::string text() const;
};

// How a meter is reached: `scpi:tcp://HOST[:PORT]`, `usbtmc:/dev/usbtmcN`,
// `sigrok:DRIVER:CONN`, `typed`.
struct MeterText {
    enum class Kind { Scpi, UsbTmc, Sigrok, Typed };
    Kind kind = Kind::Typed;
    std::string host;
    int port = 5025;
    std::string path;    // the USB-TMC device
    std::string driver;  // sigrok's driver
    std::string conn;    // sigrok's connection
    // The text it was read from, as the results name it.
    std::string text;
};

// Nothing with the reason when the text names no meter.
std::optional<MeterText> ParseMeterText(const std::string& text, std::string& why);
// "scpi", "usbtmc", "sigrok", "typed".
const char* KindName(MeterText::Kind kind);

class Meter {
  public:
    virtual ~Meter() = default;
    // Reaches the meter and learns who it is.
    virtual std::optional<Error> open() = 0;
    virtual const Identity& identity() const = 0;
    // Refuses a meter that measures anything but DC current, with what it measures.
    virtual std::optional<Error> checkDcCurrent() = 0;
    // `count` readings in amperes.
    virtual std::optional<Error> read(int count, std::vector<double>& amperes) = 0;
    // From another thread: a reading under way ends as Cancelled.
    void cancel() { m_cancelled = true; }

  protected:
    bool cancelled() const { return m_cancelled.load(); }

  private:
    std::atomic<bool> m_cancelled{false};
};

// What a typed meter asks: the reading in mA for the prompt, or nothing
// when the person gives up.
using AskReading = std::function<std::optional<double>(const std::string& prompt)>;

struct Options {
    std::chrono::milliseconds answerTimeout{3000};
    std::string sigrokProgram = "sigrok-cli";
    AskReading ask;  // the typed meter's
};

std::unique_ptr<Meter> MakeMeter(const MeterText& reference, Options options = {});

// A reading an overloaded meter gives (±9.9E37 in SCPI).
bool IsOverload(double value);

}  // namespace tsl::meter
