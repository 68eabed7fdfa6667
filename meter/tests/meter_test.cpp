/*
 * Tests the parsing of meter texts and answers on fixed strings, and the meter clients against a
 * simulated meter. The fixture starts a sim::MeterServer for each test and hands out clients
 * connected to it; a test steers the server through the loop current in mA or through a fault,
 * then checks what the client reports in amperes. Meter calls return an optional error, so
 * ASSERT_FALSE on open() or read() means that the call succeeded. Two tests depend on the machine,
 * on a German locale and on an installed sigrok-cli, and skip themselves without it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "meter/meter.h"
#include "meter/scpi_meter.h"
#include "meter/sigrok_meter.h"
#include "sim/meter_server.h"

namespace tsl::meter {
namespace {

// Accepted rows are compared by kind, host and port; for refused rows only the reason is compared,
// so their other columns are fillers. Kinds that take no port still expect 5025, the value an SCPI
// address without a port gets too. "usbtmc:/dev/usbtmc0/../sda" shows that a right beginning is
// not enough.
TEST(MeterText, EachKindIsReadAndAnythingElseIsRefusedWithWhy) {
    struct Case {
        const char* text;
        bool ok;
        MeterText::Kind kind;
        const char* host;
        int port;
        const char* why;  // part of the refusal
    } cases[] = {
        {"scpi:tcp://192.168.0.5", true, MeterText::Kind::Scpi, "192.168.0.5", 5025, ""},
        {"scpi:tcp://bench-dmm:5555", true, MeterText::Kind::Scpi, "bench-dmm", 5555, ""},
        {"scpi:tcp://host:0", false, MeterText::Kind::Scpi, "", 0, "1 to 65535"},
        {"scpi:tcp://host:50x", false, MeterText::Kind::Scpi, "", 0, "not a number"},
        {"scpi:tcp://", false, MeterText::Kind::Scpi, "", 0, "host is missing"},
        {"usbtmc:/dev/usbtmc0", true, MeterText::Kind::UsbTmc, "", 5025, ""},
        {"usbtmc:/etc/passwd", false, MeterText::Kind::UsbTmc, "", 0, "/dev/usbtmcN"},
        {"usbtmc:/dev/usbtmc0/../sda", false, MeterText::Kind::UsbTmc, "", 0, "/dev/usbtmcN"},
        {"sigrok:fluke-dmm:/dev/ttyUSB1", true, MeterText::Kind::Sigrok, "", 5025, ""},
        {"sigrok:scpi-dmm:tcp-raw/192.168.0.5/5025", true, MeterText::Kind::Sigrok, "", 5025, ""},
        {"sigrok:--version", false, MeterText::Kind::Sigrok, "", 0, "sigrok:DRIVER:CONN"},
        {"sigrok:fluke-dmm:x,serialcomm=9600", false, MeterText::Kind::Sigrok, "", 0,
         "DRIVER:CONN"},
        {"typed", true, MeterText::Kind::Typed, "", 5025, ""},
        {"fluke", false, MeterText::Kind::Typed, "", 0, "names no meter"},
    };
    for (const auto& c : cases) {
        // Names the row in any failure message, as all rows share the same assertions.
        SCOPED_TRACE(c.text);
        std::string why;
        const auto reference = ParseMeterText(c.text, why);
        ASSERT_EQ(reference.has_value(), c.ok) << why;
        if (reference) {
            EXPECT_EQ(reference->kind, c.kind);
            EXPECT_EQ(reference->host, c.host);
            EXPECT_EQ(reference->port, c.port);
        } else {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    std::string why;
    // The table has no column for the connection, so it is checked here: everything after the
    // driver is kept, slashes included.
    EXPECT_EQ(ParseMeterText("sigrok:scpi-dmm:tcp-raw/h/5025", why)->conn, "tcp-raw/h/5025");
}

TEST(MeterAnswers, FunctionsAndIdentitiesAreReadAsMetersGiveThem) {
    // The function is what stands before the first space, without the quotes and in capitals; the
    // range and resolution after it are dropped.
    EXPECT_EQ(FunctionOf("\"CURR +1.000000E-01,+1.000000E-06\""), "CURR");
    EXPECT_EQ(FunctionOf("\"VOLT:AC +1.0E+01,+1.0E-05\""), "VOLT:AC");
    EXPECT_EQ(FunctionOf("curr:dc"), "CURR:DC");
    // A bare "CURR" counts as DC, so only an explicit AC is turned away among the current
    // functions.
    EXPECT_TRUE(IsDcCurrent("CURR"));
    EXPECT_TRUE(IsDcCurrent("\"CURR:DC\""));
    EXPECT_FALSE(IsDcCurrent("CURR:AC"));
    EXPECT_FALSE(IsDcCurrent("VOLT"));
    const auto id = ParseIdentity("Keysight Technologies,34465A,MY12345678,A.03.01-02.40\n");
    // text() leaves out the fourth field, the firmware.
    EXPECT_EQ(id.text(), "Keysight Technologies 34465A, serial MY12345678");
    EXPECT_TRUE(IsOverload(9.9e37));
    // The sign does not matter: a meter overloaded in reverse is overloaded as well.
    EXPECT_TRUE(IsOverload(-9.9e37));
    EXPECT_FALSE(IsOverload(0.02));
}

// The program's client against the simulator's meter (the peer).
class ScpiMeterTest : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a server
    // that did not start.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(server.start(error)) << error;
    }
    std::unique_ptr<Meter> client() {
        return MakeScpiTcpMeter("127.0.0.1", server.port(), std::chrono::milliseconds(300));
    }

    // In mA. It is declared before the server, whose callback reads it through this: members are
    // destroyed in reverse order, so the server goes first. Being atomic, it can be changed while
    // the server is running.
    std::atomic<double> current{12.0};
    sim::MeterServer server{[this] { return current.load(); }};
};

TEST_F(ScpiMeterTest, ItSaysWhoItIsAndReadsTheLoopInAmperes) {
    auto meter = client();
    ASSERT_FALSE(meter->open());
    EXPECT_EQ(meter->identity().model, "34405A");
    EXPECT_EQ(meter->identity().serial, "QTXSIM0001");
    EXPECT_FALSE(meter->checkDcCurrent());
    std::vector<double> amperes;
    // Set after the client has connected, so the values below show that the current is read at
    // measuring time: 4.0125 mA is 0.0040125 A.
    current = 4.0125;
    ASSERT_FALSE(meter->read(3, amperes));
    ASSERT_EQ(amperes.size(), 3u);
    for (double a : amperes) {
        EXPECT_NEAR(a, 0.0040125, 1e-9);
    }
    // Three samples count as three readings, so opening and checking the function took none.
    EXPECT_EQ(server.readings(), 3);
}

// A process under a German desktop's locale (the window's demonstration)
// still serves and reads readings with a point.
TEST_F(ScpiMeterTest, ReadingsKeepTheirPointUnderACommaLocale) {
    // Copied into a string because the text setlocale returns may be overwritten by its next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    current = 4.0125;
    auto meter = client();
    std::vector<double> amperes;
    // Results are only stored until the old locale is back. A failing ASSERT returns from the test
    // at once, and would leave the comma locale set for the tests after it.
    const bool opened = !meter->open();
    const auto read = meter->read(1, amperes);
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(opened);
    ASSERT_FALSE(read) << read->text;
    EXPECT_NEAR(amperes.front(), 0.0040125, 1e-9);
}

TEST_F(ScpiMeterTest, VoltsOverloadAndSilenceAreToldApart) {
    // Each fault shows at a different step: volts at the function check, overload and silence only
    // at the reading.
    struct Case {
        sim::MeterFault fault;
        ErrorKind check;  // Cancelled: passes the check
        ErrorKind read;
        const char* text;
    } cases[] = {
        {sim::MeterFault::Volts, ErrorKind::WrongFunction, ErrorKind::Cancelled,
         "the meter measures VOLT, not DC current"},
        {sim::MeterFault::Overload, ErrorKind::Cancelled, ErrorKind::Overload,
         "the meter reads overload (OL)"},
        {sim::MeterFault::Silent, ErrorKind::Cancelled, ErrorKind::Silent, "did not answer READ?"},
    };
    for (const auto& c : cases) {
        server.setFault(c.fault);
        // Each fault gets a new client, so nothing from the case before is carried over.
        auto meter = client();
        ASSERT_FALSE(meter->open());
        const auto checked = meter->checkDcCurrent();
        if (c.check != ErrorKind::Cancelled) {
            ASSERT_TRUE(checked);
            EXPECT_EQ(checked->kind, c.check);
            EXPECT_EQ(checked->text, c.text);
            // A meter on the wrong function is not read, so the read column of that row is never
            // looked at.
            continue;
        }
        ASSERT_FALSE(checked);
        std::vector<double> amperes;
        const auto read = meter->read(1, amperes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, c.read);
        EXPECT_NE(read->text.find(c.text), std::string::npos) << read->text;
    }
    // With the server stopped, open() itself fails, unlike the silent meter above, which still
    // opens and passes the check.
    server.stop();
    auto gone = client();
    const auto failed = gone->open();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, ErrorKind::Unreachable);
}

TEST(SigrokOutput, TheScanAndTheCsvAreReadWithTheirUnit) {
    // The first line has no " - " and must be passed over. The maker has two words, which shows
    // that the model is found from the end of the line.
    const auto id = ParseSigrokScan(
        "The following devices were found:\n"
        "scpi-dmm - Agilent Technologies 34405A 1.00-1.00 [S/N: QTXSIM0001] with 1 "
        "channel: P1\n");
    EXPECT_EQ(id.maker, "Agilent Technologies");
    EXPECT_EQ(id.firmware, "1.00-1.00");
    EXPECT_EQ(id.model, "34405A");
    EXPECT_EQ(id.serial, "QTXSIM0001");
    std::vector<double> values;
    std::string unit;
    // As sigrok-cli 0.5 writes it: the unit alone as the header.
    ASSERT_TRUE(
        ParseSigrokCsv("; CSV generated by libsigrok 0.5.2\n; Channels (1/1): P1\n"
                       "A DC\n0.0120031\n0.012\n",
                       values, unit));
    EXPECT_EQ(unit, "A DC");
    EXPECT_EQ(values, (std::vector<double>{0.0120031, 0.012}));
    // The quotes are removed by the CSV reader before the brackets are looked for. The same vector
    // is used again, as the parser clears it before adding values.
    ASSERT_TRUE(ParseSigrokCsv("\"P1 (V AC)\"\n1.5\n", values, unit));
    EXPECT_EQ(unit, "V AC");
    EXPECT_FALSE(ParseSigrokCsv("P1 (A DC)\nabc\n", values, unit));
}

// sigrok-cli's scpi-dmm driver, an independent client, against the simulator's meter.
TEST_F(ScpiMeterTest, SigrokCliReadsTheSimulatedMeterAsABenchMeter) {
    // The shell's status is not zero when the command is not found.
    if (std::system("command -v sigrok-cli > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "sigrok-cli is not installed (scripts/install-deps.sh --tests)";
    }
    current = 16.25;
    // Goes from the text a user would give through MakeMeter, so the parsing and the choice of
    // client are tested as well. The parsed result is dereferenced unchecked, which relies on this
    // text being valid.
    auto meter = MakeMeter(*[&] {
        std::string why;
        return ParseMeterText("sigrok:scpi-dmm:tcp-raw/127.0.0.1/" + std::to_string(server.port()),
                              why);
    }());
    ASSERT_FALSE(meter->open());
    EXPECT_EQ(meter->identity().model, "34405A");
    ASSERT_FALSE(meter->checkDcCurrent());
    std::vector<double> amperes;
    ASSERT_FALSE(meter->read(2, amperes));
    ASSERT_EQ(amperes.size(), 2u);
    // 16.25 mA is 0.01625 A.
    EXPECT_NEAR(amperes.front(), 0.01625, 1e-6);
}

}  // namespace
}  // namespace tsl::meter
