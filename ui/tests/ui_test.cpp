// The desktop program's widgets against the in-process simulated transmitter,
// offscreen; message boxes are answered through the program's seam. One class
// a theme; "ui_tests CLASS [test options]" runs one of them.
#include <stdlib.h>

#include <QApplication>
#include <QDir>
#include <QtTest>
#include <algorithm>
#include <utility>

#include "ui/platform/translations.h"
#include "ui/tests/accessibility_test.h"
#include "ui/tests/link_choices_test.h"
#include "ui/tests/live_loop_test.h"
#include "ui/tests/operation_safety_test.h"
#include "ui/tests/operations_test.h"
#include "ui/tests/port_and_cable_test.h"
#include "ui/tests/program_test.h"
#include "ui/tests/watch_test.h"

// The settings and the instance lock live in a folder of the test's own, set
// before the application reads where they are.
int main(int argc, char** argv) {
    char pattern[] = "/tmp/qtx-ui-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (home == nullptr) {
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", home, 1);
    ::setenv("XDG_DATA_HOME", home, 1);
    ::setenv("XDG_RUNTIME_DIR", home, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The tests' sounds go nowhere: no sound server's threads in the test process.
    ::setenv("CANBERRA_DRIVER", "null", 1);
    QApplication app(argc, argv);
    tsl::ui::SpeakTheDesktopsLanguage();  // as the program does, whatever language a test installs
    ProgramTest program;
    LinkChoicesTest links;
    OperationsTest operations;
    AccessibilityTest accessibility;
    OperationSafetyTest safety;
    PortAndCableTest ports;
    WatchTest watch;
    LiveLoopTest liveLoop;
    const std::pair<const char*, QObject*> classes[] = {
        {"ProgramTest", &program},
        {"LinkChoicesTest", &links},
        {"OperationsTest", &operations},
        {"AccessibilityTest", &accessibility},
        {"OperationSafetyTest", &safety},
        {"PortAndCableTest", &ports},
        {"WatchTest", &watch},
        {"LiveLoopTest", &liveLoop},
    };
    // "ui_tests CLASS [test options]" runs one class; otherwise all run.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool chosen = std::any_of(std::begin(classes), std::end(classes),
                                    [&](const auto& c) { return only == QLatin1String(c.first); });
    if (chosen) {
        argv[1] = argv[0];
    }
    char** args = chosen ? argv + 1 : argv;
    const int count = chosen ? argc - 1 : argc;
    int status = 0;
    for (const auto& [name, test] : classes) {
        if (!chosen || only == QLatin1String(name)) {
            status |= QTest::qExec(test, count, args);
        }
    }
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return status;
}
