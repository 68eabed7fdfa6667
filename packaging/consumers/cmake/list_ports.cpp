// A C++ program using the library's C++ entry points.
#include <cabledock/cabledock.h>

#include <iostream>

int main() {
    std::vector<tsl_cabledock::details_t> ports;
    tsl_cabledock::GetAllDetails(ports, false);
    for (const auto& port : ports) {
        std::cout << "COM" << int{port.port} << ' ' << port.displayName << '\n';
    }
    return 0;
}
