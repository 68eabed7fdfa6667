/* A C program built against the installed library through pkg-config. */
#include <cabledock/cabledock.h>
#include <stdio.h>

int main(void) {
    cabledock_details_t ports[64];
    const size_t count = cabledock_get_all_details(ports, 64, false);
    for (size_t i = 0; i < count && i < 64; ++i) {
        printf("COM%u %s\n", (unsigned)ports[i].port, ports[i].display_name);
    }
    return 0;
}
