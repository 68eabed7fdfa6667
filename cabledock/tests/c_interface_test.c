/* The C interface from a C99 program, under umockdev-run with
 * described_devices.umockdev (three real ports, the cable among them). */
#include <cabledock/cabledock.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Counted by CHECK and turned into the exit status at the end of main. */
static int failures = 0;

/* Reports and carries on, unlike an assertion that stops the program, so code that depends on a
   checked pointer needs its own test, as with cable and adapter below. The do/while form makes the
   macro a single statement. */
#define CHECK(condition)                                                            \
    do {                                                                            \
        if (!(condition)) {                                                         \
            fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                             \
        }                                                                           \
    } while (0)

struct posts {
    unsigned int message;
    int count;
    intptr_t sum;
};

static void window(void* user_data, unsigned int message, uintptr_t w_param, intptr_t l_param) {
    struct posts* seen = (struct posts*)user_data;
    (void)w_param;
    /* Only the latest message number is kept, while count and sum add up over the posts. */
    seen->message = message;
    ++seen->count;
    seen->sum += l_param;
}

struct told {
    char text[128];
    int32_t icon;
};

static void notifier(void* user_data, const char* text, int32_t icon) {
    struct told* box = (struct told*)user_data;
    /* Copies the text into the box, cut to 127 characters if need be, so main can compare it after
       the library call has returned. */
    snprintf(box->text, sizeof box->text, "%s", text);
    box->icon = icon;
}

static const cabledock_details_t* find(const cabledock_details_t* list, size_t count,
                                       const char* node) {
    for (size_t i = 0; i < count; ++i) {
        if (strstr(list[i].display_name, node) != NULL) {
            return &list[i];
        }
    }
    return NULL;
}

int main(void) {
    char pattern[] = "/tmp/qtx-c-interface-XXXXXX";
    const char* dir = mkdtemp(pattern);
    CHECK(dir != NULL);
    char database[256];
    snprintf(database, sizeof database, "%s/comports", dir);
    /* Set before the first library call, so the numbers handed out here go into the temporary
       folder and not into the user's own database. */
    setenv("QTX_PORT_DATABASE", database, 1);

    /* A count first, then an array of that size; a short array is not overrun. */
    const size_t count = cabledock_get_all_details(NULL, 0, false);
    CHECK(count == 3);
    cabledock_details_t list[4];
    /* The fill pattern marks elements the library has not written. With room for one, the call
       still returns the total of 3 and list[1] keeps 0x5A. */
    memset(list, 0x5A, sizeof list);
    CHECK(cabledock_get_all_details(list, 1, false) == 3);
    CHECK(list[1].port == 0x5A);
    CHECK(cabledock_get_all_details(list, 4, false) == 3);
    CHECK(list[3].port == 0x5A);

    /* The trailing " (" ends the node name, so that ttyUSB1 would not also match ttyUSB10. */
    const cabledock_details_t* cable = find(list, count, "/dev/ttyUSB0 (");
    const cabledock_details_t* adapter = find(list, count, "/dev/ttyUSB1 (");
    CHECK(cable != NULL && adapter != NULL);
    if (cable != NULL && adapter != NULL) {
        char expected[64];
        snprintf(expected, sizeof expected, "USB HART Modem on /dev/ttyUSB0 (COM%u)",
                 (unsigned)cable->port);
        CHECK(strcmp(cable->display_name, expected) == 0);
        CHECK(cable->kind == 2 && adapter->kind == 1);
        /* The last argument was false, so no port was opened to test it and the value stays 0. */
        CHECK(cable->availability == 0);

        cabledock_details_t details;
        CHECK(cabledock_get_details(cable->port, &details, false));
        CHECK(strcmp(details.display_name, expected) == 0 && details.kind == 2);
    }
    cabledock_details_t untouched;
    memset(&untouched, 0x11, sizeof untouched);
    /* No port 200 is listed, so the call fails and must leave the caller's struct as it was: each
       byte is still 0x11, which makes kind 0x11111111. */
    CHECK(!cabledock_get_details(200, &untouched, false));
    CHECK(untouched.port == 0x11 && untouched.kind == 0x11111111);

    /* Admin status reaches the function with its pointer, once per USB port. */
    struct posts seen = {0, 0, 0};
    cabledock_register_for_admin_status(window, &seen, CABLEDOCK_FIRST_USER_MESSAGE + 1);
    (void)cabledock_get_all_details(NULL, 0, false);
    /* Two of the three ports are USB, the cable and the adapter, hence two posts; the sum of 2
       fits a value of 1, writable, from each. */
    CHECK(seen.count == 2 && seen.sum == 2 && seen.message == CABLEDOCK_FIRST_USER_MESSAGE + 1);
    cabledock_unregister_for_admin_status();
    (void)cabledock_get_all_details(NULL, 0, false);
    /* The count keeps its earlier 2 because the second listing ran without a registered function. */
    CHECK(seen.count == 2);

    /* A port the list does not hold is refused through the notifier. */
    struct told box = {"", -1};
    cabledock_set_message_notifier(notifier, &box);
    /* The listing above holds no port 250, so the search fails before the database is touched. */
    CHECK(!cabledock_change_port(250, 251));
    CHECK(strcmp(box.text, "Port not found! Operation failed") == 0);
    CHECK(box.icon == CABLEDOCK_ICON_STOP);
    cabledock_set_message_notifier(NULL, NULL);

    char command[300];
    snprintf(command, sizeof command, "rm -rf '%s'", dir);
    if (system(command) != 0) {
        fprintf(stderr, "could not remove %s\n", dir);
    }
    if (failures == 0) {
        puts("C interface: all checks passed");
    }
    return failures == 0 ? 0 : 1;
}
