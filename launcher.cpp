// The program as the user starts it. Loading the editor's libraries and
// starting Qt take most of a start, so this small program, which links
// nothing but libxcb, becomes the editor at once (exec: same process, same
// arguments) and leaves a process behind, not its child, that puts the splash
// picture on the X display meanwhile, on the other processor. The picture is the window's
// background, drawn by the X server with nobody reading the connection. The
// editor holds the write end of a pipe; it closes it once its own splash
// screen is on the screen (src/platform/EarlySplash.h), and that process then
// ends, which takes the early picture away.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Picture
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels; // B, G, R, 255 per pixel, row by row
};

std::string programFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    path[length] = '\0';
    std::string folder(path);
    return folder.substr(0, folder.rfind('/'));
}

uint32_t littleEndian32(const uint8_t *bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

bool readPicture(const std::string &path, Picture &picture)
{
    FILE *file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    uint8_t header[16];
    bool ok = std::fread(header, 1, sizeof header, file) == sizeof header && std::memcmp(header, "KSPLASH1", 8) == 0;
    if (ok) {
        picture.width = littleEndian32(header + 8);
        picture.height = littleEndian32(header + 12);
        ok = picture.width > 0 && picture.height > 0 && picture.width <= 4096 && picture.height <= 4096;
    }
    if (ok) {
        picture.pixels.resize(size_t(picture.width) * picture.height * 4);
        ok = std::fread(picture.pixels.data(), 1, picture.pixels.size(), file) == picture.pixels.size();
    }
    std::fclose(file);
    return ok;
}

// Qt would choose Wayland, or the user asked for no X display: no early picture.
bool editorUsesX11()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return std::strncmp(platform, "xcb", 3) == 0;
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const char *display = std::getenv("DISPLAY");
    return display && *display && !(wayland && *wayland);
}

// The picture's pixels as they are can go to a 24-bit true-colour screen
// that keeps 32 bits a pixel, least significant byte first (any PC's X).
bool screenTakesPixelsAsTheyAre(const xcb_setup_t *setup, const xcb_screen_t *screen)
{
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (screen->root_depth != 24 && screen->root_depth != 32))
        return false;
    bool fits = false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
        if (formats.data->depth == screen->root_depth)
            fits = formats.data->bits_per_pixel == 32;
    }
    for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem; xcb_depth_next(&depths)) {
        for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem; xcb_visualtype_next(&visuals)) {
            const xcb_visualtype_t *visual = visuals.data;
            if (visual->visual_id == screen->root_visual)
                fits = fits && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual->red_mask == 0xff0000
                    && visual->green_mask == 0xff00 && visual->blue_mask == 0xff;
        }
    }
    return fits;
}

// Shows the picture centred and on top; the connection, or null.
xcb_connection_t *showEarlySplash(const std::string &picturePath)
{
    Picture picture;
    if (!readPicture(picturePath, picture))
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_setup_t *setup = xcb_get_setup(connection);
    auto screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;
    if (!screen || !screenTakesPixelsAsTheyAre(setup, screen)) {
        xcb_disconnect(connection);
        return nullptr;
    }

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, screen->root_depth, pixmap, screen->root, uint16_t(picture.width),
                      uint16_t(picture.height));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // In strips that each fit one request.
    const size_t rowBytes = size_t(picture.width) * 4;
    const size_t maxRequestBytes = size_t(xcb_get_maximum_request_length(connection)) * 4;
    const uint32_t rowsPerStrip = uint32_t(std::max<size_t>(1, (maxRequestBytes - 64) / rowBytes));
    for (uint32_t top = 0; top < picture.height; top += rowsPerStrip) {
        const uint32_t rows = std::min(rowsPerStrip, picture.height - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, uint16_t(picture.width), uint16_t(rows), 0,
                      int16_t(top), 0, screen->root_depth, uint32_t(rowBytes * rows),
                      picture.pixels.data() + rowBytes * top);
    }

    // Override-redirect: placed exactly, above the desktop's windows, and
    // never handled by the window manager in the moment it lives.
    const xcb_window_t window = xcb_generate_id(connection);
    const uint32_t values[] = {pixmap, 1};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root,
                      int16_t((int(screen->width_in_pixels) - int(picture.width)) / 2),
                      int16_t((int(screen->height_in_pixels) - int(picture.height)) / 2), uint16_t(picture.width),
                      uint16_t(picture.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection, window);
    // A round trip: once it returns, the server has drawn the window.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return connection;
}

void reportShown()
{
    if (!std::getenv("KELMIKO_REPORT_SHOWN"))
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("splash %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
}

// The child: shows the picture and keeps it until the editor closes its end
// of the pipe (or ends), or a minute has passed.
[[noreturn]] void keepEarlySplash(const std::string &picturePath, int fromEditor)
{
    // Holds none of the caller's files open: whoever waits for the program's
    // output waits for the editor alone.
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDERR_FILENO);
    xcb_connection_t *connection = showEarlySplash(picturePath);
    if (connection)
        reportShown();
    dup2(nothing, STDOUT_FILENO);
    if (connection) {
        alarm(60);
        char byte;
        while (read(fromEditor, &byte, 1) > 0) {
        }
        xcb_disconnect(connection);
    }
    _exit(0);
}

// Forks as fork() does, except that the child returned to the parent (its
// number, or -1) has already ended: the process that runs on is a grandchild,
// adopted by the system's reaper. The editor this process becomes never
// waits for children it did not start, and one left to it would stay a
// zombie for the whole run.
pid_t startOrphan()
{
    const pid_t middle = fork();
    if (middle < 0)
        return -1;
    if (middle == 0) {
        const pid_t grandchild = fork();
        if (grandchild != 0)
            _exit(grandchild > 0 ? 0 : 1);
        return 0;
    }
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? middle : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    // The site check prints its findings and ends: no picture, no display.
    if (argc > 1 && std::strcmp(argv[1], "--check-site") == 0) {
        const std::string editor = programFolder() + "/kelmiko-editor";
        execv(editor.c_str(), argv);
        std::fprintf(stderr, "Kelmiko: cannot start %s: %s\n", editor.c_str(), std::strerror(errno));
        return 127;
    }
    const std::string folder = programFolder();
    unsetenv("KELMIKO_EARLY_SPLASH_FD");
    int pipeEnds[2];
    if (editorUsesX11() && pipe(pipeEnds) == 0) {
        const pid_t child = startOrphan();
        if (child == 0) {
            close(pipeEnds[1]);
            keepEarlySplash(folder + "/modules/KelmikoRes.splash", pipeEnds[0]);
        }
        close(pipeEnds[0]);
        if (child > 0) {
            fcntl(pipeEnds[1], F_SETFD, 0); // handed over across exec
            setenv("KELMIKO_EARLY_SPLASH_FD", std::to_string(pipeEnds[1]).c_str(), 1);
        } else {
            close(pipeEnds[1]);
        }
    }
    const std::string editor = folder + "/kelmiko-editor";
    execv(editor.c_str(), argv);
    std::fprintf(stderr, "Kelmiko: cannot start %s: %s\n", editor.c_str(), std::strerror(errno));
    return 127;
}
