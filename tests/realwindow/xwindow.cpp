// Looks at a top-level window of another process through the X server, the
// way a user's desktop sees it:
//
//   xwindow client <window>        prints "top width height" of the window's
//                                  teal client area (the part below the menu bar)
//   xwindow shot <window> <png>    saves what the window shows
//   xwindow close <window>         asks the window to close, as a window
//                                  manager's close button does (WM_DELETE_WINDOW)
//
// Exits 1 with a message when the window cannot be read or does not take a
// close request.

#include <QColor>
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The window's background, which fills the client area around the frames.
const QRgb ClientBackground = qRgb(0, 128, 128);

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "xwindow: %s\n", message.c_str());
    std::exit(1);
}

unsigned Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0)
        return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long max = mask >> std::countr_zero(mask);
    return unsigned(value * 255 / max);
}

QImage Grab(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        Fail("cannot read the window's attributes");
    if (attributes.map_state != IsViewable)
        Fail("the window is not shown");
    XImage* image = XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        Fail("cannot read the window's pixels");
    QImage result(attributes.width, attributes.height, QImage::Format_RGB32);
    const Visual* visual = attributes.visual;
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            result.setPixel(x, y,
                            qRgb(Channel(pixel, visual->red_mask),
                                 Channel(pixel, visual->green_mask),
                                 Channel(pixel, visual->blue_mask)));
        }
    XDestroyImage(image);
    return result;
}

// The client area starts at the first teal pixel of the window's second
// column (the frames stand a few pixels in from the left edge) and runs down
// from there; its bottom row is teal from edge to edge below the buttons.
void PrintClientArea(const QImage& image) {
    const int column = 1;
    int top = 0;
    while (top < image.height() && image.pixel(column, top) != ClientBackground)
        ++top;
    if (top == image.height())
        Fail("no client area in the window's background colour");
    int height = 0;
    while (top + height < image.height() && image.pixel(column, top + height) == ClientBackground)
        ++height;
    const int bottom = top + height - 1;
    int width = 0;
    while (width < image.width() && image.pixel(width, bottom) == ClientBackground)
        ++width;
    std::printf("%d %d %d\n", top, width, height);
}

void RequestClose(Display* display, Window window) {
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Atom* offered = nullptr;
    int count = 0;
    bool takesDelete = false;
    if (XGetWMProtocols(display, window, &offered, &count)) {
        for (int i = 0; i < count; ++i)
            takesDelete = takesDelete || offered[i] == deleteWindow;
        XFree(offered);
    }
    if (!takesDelete)
        Fail("the window does not take WM_DELETE_WINDOW");

    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    if (!XSendEvent(display, window, False, NoEventMask, &event))
        Fail("cannot send the close request");
    XSync(display, False);
}

int XError(Display* display, XErrorEvent* error) {
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    Fail(std::string("X error: ") + text);
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (argc < 3 || (command == "shot") != (argc == 4) ||
        (command != "client" && command != "shot" && command != "close")) {
        std::fprintf(stderr, "usage: xwindow client|close <window> | shot <window> <png>\n");
        return 2;
    }
    char* end = nullptr;
    const Window window = std::strtoul(argv[2], &end, 0);
    if (*end != '\0' || window == 0)
        Fail(std::string("not a window id: ") + argv[2]);

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the display");
    XSetErrorHandler(XError);

    if (command == "client")
        PrintClientArea(Grab(display, window));
    else if (command == "shot") {
        if (!Grab(display, window).save(QString::fromLocal8Bit(argv[3]), "PNG"))
            Fail(std::string("cannot write ") + argv[3]);
    } else
        RequestClose(display, window);
    XCloseDisplay(display);
    return 0;
}
