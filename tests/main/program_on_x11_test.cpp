// The real torotare program on an X server of its own (Xvfb): it shows its
// window, draws the cross-section at the scale that the window's width gives,
// redraws when the window is made narrower, and ends with status 0 when the
// window is closed as a window manager closes it (WM_DELETE_WINDOW).

#include "main/Unit2.h"
#include "model/tank.h"
#include "platform/user_locale.h"
#include "view/cross_section.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace torotare::window {
namespace {

using Clock = std::chrono::steady_clock;

// How long to wait for the program and the X server to catch up. Generous:
// only a broken program ever waits this long.
constexpr auto Patience = std::chrono::seconds(30);

// Repeats `done` until it is true or patience runs out.
bool WaitFor(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + Patience;
  while (!done()) {
    if (Clock::now() > deadline)
      return false;
    QThread::msleep(100);
  }
  return true;
}

// An Xvfb server on a display number that it picks itself, so that parallel
// tests never race for one.
class TXServer {
public:
  TXServer() {
    int channel[2];
    if (pipe(channel) != 0)
      return;
    const std::string fd = std::to_string(channel[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten", "tcp", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const bool started =
        posix_spawnp(&Pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(channel[1]);
    std::string number;
    char c;
    while (started && read(channel[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(channel[0]);
    if (!number.empty())
      Display = ":" + number;
  }
  ~TXServer() {
    if (Pid > 0) {
      kill(Pid, SIGTERM);
      waitpid(Pid, nullptr, 0);
    }
  }

  std::string Display; // empty when the server did not start

private:
  pid_t Pid = -1;
};

template <class T>
using TReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TReply<T> Reply(T* reply) {
  return TReply<T>(reply, &std::free);
}

// What the test does on the X server, as a user and a window manager would.
class TXClient {
public:
  explicit TXClient(const std::string& display) : Connection(xcb_connect(display.c_str(), nullptr)) {
    if (!xcb_connection_has_error(Connection))
      Root = xcb_setup_roots_iterator(xcb_get_setup(Connection)).data->root;
  }
  ~TXClient() { xcb_disconnect(Connection); }

  // The shown top-level window titled `title`; 0 while there is none.
  xcb_window_t FindWindow(const std::string& title) {
    const std::vector<xcb_window_t> windows = ShownWindows(title);
    return windows.empty() ? 0 : windows.front();
  }

  std::vector<xcb_window_t> ShownWindows(const std::string& title) {
    std::vector<xcb_window_t> shown;
    auto tree = Reply(xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Root), nullptr));
    if (!tree)
      return shown;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      auto attributes = Reply(xcb_get_window_attributes_reply(
          Connection, xcb_get_window_attributes(Connection, children[i]), nullptr));
      if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && Title(children[i]) == title)
        shown.push_back(children[i]);
    }
    return shown;
  }

  // The window's client area in screen coordinates.
  QRect Geometry(xcb_window_t window) {
    auto geometry = Reply(xcb_get_geometry_reply(Connection, xcb_get_geometry(Connection, window), nullptr));
    auto origin = Reply(xcb_translate_coordinates_reply(
        Connection, xcb_translate_coordinates(Connection, window, Root, 0, 0), nullptr));
    if (!geometry || !origin)
      return {};
    return {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
  }

  void Resize(xcb_window_t window, int width, int height) {
    const uint32_t size[] = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    xcb_configure_window(Connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    xcb_flush(Connection);
  }

  // What a window manager sends when the user clicks the close button.
  void Close(xcb_window_t window) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("WM_PROTOCOLS");
    message.data.data32[0] = Atom("WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(Connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(Connection);
  }

  bool Connected() const { return Root != 0; }

  // The icon that the window offers to taskbars and window lists.
  bool HasIcon(xcb_window_t window) {
    auto property = Reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, false, window, Atom("_NET_WM_ICON"), XCB_GET_PROPERTY_TYPE_ANY, 0, 4),
        nullptr));
    return property && xcb_get_property_value_length(property.get()) > 0;
  }

private:
  std::string Title(xcb_window_t window) {
    auto property = Reply(xcb_get_property_reply(
        Connection, xcb_get_property(Connection, false, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr));
    if (!property)
      return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
  }

  xcb_atom_t Atom(const char* name) {
    auto reply = Reply(xcb_intern_atom_reply(
        Connection, xcb_intern_atom(Connection, false, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  }

  xcb_connection_t* Connection;
  xcb_window_t Root = 0;
};

// The whole screen, as imagemagick's import takes it, also kept as `file`.
QImage Screenshot(const std::string& display, const QString& file) {
  QProcess import;
  import.start("import", {"-display", QString::fromStdString(display), "-window", "root", file});
  if (!import.waitForFinished(30000) || import.exitCode() != 0)
    return {};
  return QImage(file);
}

// The pixel of a length in mm, converted as the drawing converts it.
int Pixel(double scale, long double mm) {
  return static_cast<int>(static_cast<double>(static_cast<long double>(scale) * static_cast<double>(mm)));
}

// Where the default tank's straight walls must lie in a screenshot of the
// window whose client area is `client`, and whether they are there: both
// walls black from top to bottom, and the cavity between them white.
struct TWalls {
  QRect Client;
  QPoint ImageOrigin; // in the client area
  double Scale;

  bool FoundIn(const QImage& shot) const {
    if (shot.isNull())
      return false;
    const TCavityProfile p = ProfileFromInputs(DefaultTankInputs(","), ",");
    const long double width = static_cast<long double>(p.OuterRadius) - p.InnerRadius;
    const int left = Client.x() + ImageOrigin.x();
    const int top = Client.y() + ImageOrigin.y();
    const int inner = left + Pixel(Scale, width);
    const int from = top + Pixel(Scale, p.OuterCornerHeight);
    const int to = top + Pixel(Scale, static_cast<long double>(p.Height) - p.OuterCornerHeight);
    const auto black = [&](int x, int y) { return shot.valid(x, y) && shot.pixel(x, y) == qRgb(0, 0, 0); };
    for (int y = from; y < to; ++y)
      if (!black(left, y) || !black(inner, y))
        return false;
    return !black((left + inner) / 2, (from + to) / 2);
  }
};

// A user's hand on the server's mouse and keyboard. Without a window manager
// the keyboard goes to the window under the pointer.
bool XDo(const std::string& display, const QStringList& arguments) {
  QProcess xdotool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(display));
  xdotool.setProcessEnvironment(environment);
  xdotool.start("xdotool", arguments);
  return xdotool.waitForFinished(30000) && xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

QStringList At(QPoint point) { return {"mousemove", QString::number(point.x()), QString::number(point.y())}; }

// With the height emptied, one click or a held press on a slider's arrow
// shows one report (a window titled with the program's name), and none comes
// after OK.
TEST(ProgramOnX11, OneReportForAClickOrAHeldPressOnASliderArrowWithTheHeightEmptied) {
  TXServer server;
  ASSERT_FALSE(server.Display.empty()) << "Xvfb did not start";
  TXClient x(server.Display);
  ASSERT_TRUE(x.Connected());
  const TForm2 reference(platform::UserDecimalSeparator());

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(server.Display));
  environment.insert("LC_ALL", "ru_RU.UTF-8");
  environment.remove("QT_QPA_PLATFORM");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(TOROTARE_PROGRAM, QStringList());
  ASSERT_TRUE(program.waitForStarted());
  xcb_window_t window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = x.FindWindow("Form2")) != 0; })) << "no window titled Form2";
  const QPoint origin = x.Geometry(window).topLeft();
  const auto centre = [&](QWidget* control) { return origin + control->geometry().center(); };
  const auto arrow = [&](QScrollBar* bar, bool right) {
    const QRect g = bar->geometry();
    return origin + QPoint(right ? g.right() - 4 : g.left() + 4, g.center().y());
  };
  const std::string title = "torotare";
  const auto boxes = [&] { return x.ShownWindows(title).size(); };
  const auto answer = [&] {
    const QRect box = x.Geometry(x.FindWindow(title));
    return XDo(server.Display, At(box.center()) + QStringList{"key", "Return"}) && WaitFor([&] { return boxes() == 0; });
  };

  ASSERT_TRUE(XDo(server.Display, At(centre(reference.Edit3)) + QStringList{"click", "1", "key", "ctrl+a", "BackSpace"}));
  ASSERT_TRUE(WaitFor([&] { return boxes() == 1; })) << "no report for the emptied height";
  ASSERT_TRUE(answer());

  const struct {
    const char* What;
    QPoint Arrow;
    QStringList Press, Release;
  } cases[] = {
      {"a click on the right arrow of the shape", arrow(reference.ScrollBar1, true), {"click", "1"}, {}},
      {"a held press on the left arrow of the fullness", arrow(reference.ScrollBar2, false), {"mousedown", "1"},
       {"mouseup", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    ASSERT_TRUE(XDo(server.Display, At(c.Arrow) + c.Press));
    ASSERT_TRUE(WaitFor([&] { return boxes() >= 1; }));
    QThread::msleep(1500); // three times the arrow's repeat delay
    EXPECT_EQ(boxes(), 1u);
    if (!c.Release.isEmpty()) {
      ASSERT_TRUE(XDo(server.Display, c.Release));
    }
    ASSERT_TRUE(answer());
    QThread::msleep(1500);
    EXPECT_EQ(boxes(), 0u) << "no other report after OK";
  }

  // Usable at once: the height typed again, a click on an arrow recalculates
  // without a report.
  ASSERT_TRUE(XDo(server.Display, At(centre(reference.Edit3)) + QStringList{"click", "1", "type", "202"}));
  ASSERT_TRUE(XDo(server.Display, At(arrow(reference.ScrollBar1, true)) + QStringList{"click", "1"}));
  QThread::msleep(1000);
  EXPECT_EQ(boxes(), 0u);

  x.Close(window);
  ASSERT_TRUE(program.waitForFinished(30000));
  EXPECT_EQ(program.exitCode(), 0);
}

TEST(ProgramOnX11, DrawsAtTheWindowsScaleRedrawsWhenNarrowedAndClosesWithStatusZero) {
  TXServer server;
  ASSERT_FALSE(server.Display.empty()) << "Xvfb did not start";
  TXClient x(server.Display);
  ASSERT_TRUE(x.Connected());

  // The layout the program builds, as this process builds it offscreen.
  const TForm2 reference(platform::UserDecimalSeparator());
  const QPoint imageOrigin = reference.Image1->pos();

  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("DISPLAY", QString::fromStdString(server.Display));
  environment.insert("LC_ALL", "ru_RU.UTF-8");
  environment.remove("QT_QPA_PLATFORM");
  program.setProcessEnvironment(environment);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Arguments are ignored, Qt's own included: the window still opens on X.
  program.start(TOROTARE_PROGRAM, {"-platform", "offscreen", "--height", "1"});
  ASSERT_TRUE(program.waitForStarted());

  xcb_window_t window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = x.FindWindow("Form2")) != 0; })) << "no window titled Form2";
  const QRect client = x.Geometry(window);
  EXPECT_EQ(client.size(), reference.size());
  EXPECT_TRUE(x.HasIcon(window));

  // Without a window manager the frame adds nothing to the width.
  TWalls walls{client, imageOrigin, view::ScaleForWindowWidth(client.width(), imageOrigin.x())};
  QImage shot;
  EXPECT_TRUE(WaitFor([&] { return walls.FoundIn(shot = Screenshot(server.Display, "e2e_start.png")); }))
      << "walls at scale " << walls.Scale << " not found; see e2e_start.png";

  x.Resize(window, 700, client.height());
  walls.Client = x.Geometry(window);
  ASSERT_TRUE(WaitFor([&] { return (walls.Client = x.Geometry(window)).width() == 700; }));
  walls.Scale = view::ScaleForWindowWidth(700, imageOrigin.x());
  EXPECT_TRUE(WaitFor([&] { return walls.FoundIn(shot = Screenshot(server.Display, "e2e_narrow.png")); }))
      << "walls at scale " << walls.Scale << " not found; see e2e_narrow.png";

  x.Close(window);
  ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end when its window was closed";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace torotare::window
