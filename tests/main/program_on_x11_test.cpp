// The real torotare program on an X server of its own (Xvfb): it shows its
// window, draws the cross-section at the scale that the window's width gives,
// redraws when the window is made narrower, and ends with status 0 when the
// window is closed as a window manager closes it (WM_DELETE_WINDOW). The
// tools' menu opens by mouse and keyboard, and a product line runs while the
// window answers.

#include "main/Unit2.h"
#include "model/tank.h"
#include "platform/user_locale.h"
#include "view/cross_section.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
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
  explicit TXServer(const char* screen = "1280x800x24") {
    int channel[2];
    if (pipe(channel) != 0)
      return;
    const std::string fd = std::to_string(channel[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr};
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

  // Every shown top-level window, a menu's popup included.
  std::size_t ShownCount() {
    std::size_t count = 0;
    auto tree = Reply(xcb_query_tree_reply(Connection, xcb_query_tree(Connection, Root), nullptr));
    if (!tree)
      return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      auto attributes = Reply(xcb_get_window_attributes_reply(
          Connection, xcb_get_window_attributes(Connection, children[i]), nullptr));
      if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
        ++count;
    }
    return count;
  }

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

// The program on a server of its own, under `locale` and the languages of
// `language` (none: the locale's), with its settings in a folder of the run.
class TProgram {
public:
  TProgram(const std::string& display, const QString& locale, const QString& language, const QString& settings) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", QString::fromStdString(display));
    environment.insert("LC_ALL", locale);
    if (language.isEmpty())
      environment.remove("LANGUAGE");
    else
      environment.insert("LANGUAGE", language);
    environment.insert("XDG_CONFIG_HOME", settings);
    environment.remove("QT_QPA_PLATFORM");
    Process.setProcessEnvironment(environment);
    Process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Process.start(TOROTARE_PROGRAM, QStringList());
  }

  QProcess Process;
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

// How many pixels of `area` a progress bar's chunk paints: the style's
// highlight, the blue of Qt's default palette.
int ProgressPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = std::max(0, area.top()); y <= std::min(shot.height() - 1, area.bottom()); ++y)
    for (int x = std::max(0, area.left()); x <= std::min(shot.width() - 1, area.right()); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (std::abs(c.red() - 48) < 24 && std::abs(c.green() - 140) < 24 && std::abs(c.blue() - 198) < 24)
        ++count;
    }
  return count;
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The tools' menu on the real program: a right click on the drawing and on
// the table, the Menu key and Shift+F10 on the focused table, each opening
// the menu and Escape closing it; an entry chosen by keyboard opens its
// window.
TEST(ProgramOnX11, TheToolsMenuOpensByMouseAndByKeyboardOnBothPlaces) {
  TXServer server;
  ASSERT_FALSE(server.Display.empty()) << "Xvfb did not start";
  TXClient x(server.Display);
  ASSERT_TRUE(x.Connected());
  const TForm2 reference(platform::UserDecimalSeparator());
  QTemporaryDir settings;
  TProgram program(server.Display, "ru_RU.UTF-8", "en", settings.path());
  ASSERT_TRUE(program.Process.waitForStarted());
  xcb_window_t window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = x.FindWindow("Form2")) != 0; })) << "no window titled Form2";
  const QPoint origin = x.Geometry(window).topLeft();
  const std::size_t shown = x.ShownCount();
  const QPoint drawing = origin + reference.Image1->geometry().topLeft() + QPoint(200, 150);
  const QRect grid = reference.sg_tare1->geometry();
  const QPoint cell = origin + grid.topLeft() + QPoint(100, 80);
  const auto menuOpens = [&] { return WaitFor([&] { return x.ShownCount() == shown + 1; }); };
  const auto menuCloses = [&] {
    return XDo(server.Display, {"key", "Escape"}) && WaitFor([&] { return x.ShownCount() == shown; });
  };

  const struct {
    const char* Way;
    QStringList Keys;
  } ways[] = {
      {"a right click on the drawing", At(drawing) + QStringList{"click", "3"}},
      {"a right click on the table", At(cell) + QStringList{"click", "3"}},
      {"the Menu key on the table", At(cell) + QStringList{"click", "1", "key", "Menu"}},
      {"Shift+F10 on the table", At(cell) + QStringList{"click", "1", "key", "shift+F10"}},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Way);
    ASSERT_TRUE(XDo(server.Display, way.Keys));
    ASSERT_TRUE(menuOpens()) << "no menu";
    ASSERT_TRUE(menuCloses()) << "the menu stays";
  }

  // The first entry from the keyboard: the level and volume window.
  ASSERT_TRUE(XDo(server.Display, At(cell) + QStringList{"click", "1", "key", "Menu"}));
  ASSERT_TRUE(menuOpens());
  ASSERT_TRUE(XDo(server.Display, {"key", "Down", "key", "Return"}));
  xcb_window_t tool = 0;
  ASSERT_TRUE(WaitFor([&] { return (tool = x.FindWindow("Level and volume")) != 0; }));
  // Closing the main window ends the program, the tool window with it.
  x.Close(window);
  ASSERT_TRUE(program.Process.waitForFinished(30000)) << "the program did not end when its window was closed";
  EXPECT_EQ(program.Process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.Process.exitCode(), 0);
}

// A product line of a thousand models and their certificates on the real
// program, tall tanks of some 240 rows each, so that the run lasts while the
// test watches it: the progress bar shows and grows, the main window answers clicks
// on a slider's arrow meanwhile (its total changes), and Escape cancels the
// run, leaving both old files byte for byte and nothing else beside them.
TEST(ProgramOnX11, AThousandModelsRunWithAVisibleProgressBarWhileTheWindowAnswersAndCancelKeepsTheOldFiles) {
  // Wide enough for both windows side by side: without a window manager a
  // window clicked comes to the top.
  TXServer server("2200x1000x24");
  ASSERT_FALSE(server.Display.empty()) << "Xvfb did not start";
  TXClient x(server.Display);
  ASSERT_TRUE(x.Connected());
  const TForm2 reference(platform::UserDecimalSeparator());
  QTemporaryDir folder, settings;
  const QString line = folder.filePath("line.csv");
  {
    QFile file(line);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("model;outer;inner;height;wall;shape\n");
    for (int i = 0; i < 1000; ++i)
      file.write(QStringLiteral("T-%1;%2;%3;%4;2,5;%5\n")
                     .arg(i).arg(1600 + i % 50).arg(400 + i % 20).arg(1202 + i % 30).arg(50 + i % 100).toUtf8());
  }
  const QByteArray oldWorkbook = "an older workbook", oldPdf = "%PDF-1.4 older certificates\n";
  for (const auto& [name, bytes] : {std::pair("line.xlsx", oldWorkbook), std::pair("line.pdf", oldPdf)}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }

  TProgram program(server.Display, "ru_RU.UTF-8", "en", settings.path());
  ASSERT_TRUE(program.Process.waitForStarted());
  xcb_window_t window = 0;
  ASSERT_TRUE(WaitFor([&] { return (window = x.FindWindow("Form2")) != 0; })) << "no window titled Form2";
  const QPoint origin = x.Geometry(window).topLeft();
  ASSERT_TRUE(XDo(server.Display, At(origin + reference.Image1->geometry().topLeft() + QPoint(200, 150)) +
                                      QStringList{"click", "1", "key", "ctrl+b"}));
  xcb_window_t tool = 0;
  ASSERT_TRUE(WaitFor([&] { return (tool = x.FindWindow("Product line")) != 0; })) << "no product line window";
  // Beside the main window, so that both can be seen and clicked.
  const QPoint beside = origin + QPoint(reference.width() + 20, 0);
  ASSERT_TRUE(XDo(server.Display, {"windowmove", QString::number(tool), QString::number(beside.x()),
                                   QString::number(beside.y())}));
  QRect area;
  ASSERT_TRUE(WaitFor([&] { return (area = x.Geometry(tool)).topLeft() == beside; }));
  // The bar and the buttons below it, as the window is now (it grows when the
  // file is read): the table above would count a selected row, whose
  // highlight is the bar's blue while the window has the focus.
  const auto barPixels = [&](const char* file) {
    const QRect now = x.Geometry(tool);
    return ProgressPixels(Screenshot(server.Display, file), now.adjusted(0, now.height() * 83 / 100, 0, 0));
  };

  // The file typed (Alt+F), read with Enter; the certificates ticked
  // (Alt+C); Alt+R writes. A click on the window first gives it the keyboard.
  const QPoint neutral = area.topLeft() + QPoint(area.width() / 2, 8);
  ASSERT_TRUE(XDo(server.Display, At(neutral) + QStringList{"click", "1", "key", "alt+f", "ctrl+a", "type", line}));
  ASSERT_TRUE(XDo(server.Display, {"key", "Return"}));
  QThread::msleep(2000);
  ASSERT_TRUE(XDo(server.Display, {"key", "alt+c", "key", "alt+r"}));

  int early = 0;
  ASSERT_TRUE(WaitFor([&] { return (early = barPixels("e2e_line_run.png")) > 0; }))
      << "no progress bar; see e2e_line_run.png";

  // The main window meanwhile: three clicks on the shape's right arrow
  // change its total.
  const QRect total = reference.Edit5->geometry().translated(origin);
  const QImage before = Screenshot(server.Display, "e2e_line_total_before.png").copy(total);
  const QRect bar = reference.ScrollBar1->geometry();
  const QPoint arrow = origin + QPoint(bar.right() - 4, bar.center().y());
  ASSERT_TRUE(XDo(server.Display, At(arrow) + QStringList{"click", "1", "click", "1", "click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return Screenshot(server.Display, "e2e_line_total_after.png").copy(total) != before; }))
      << "the total did not change while the line ran";

  EXPECT_TRUE(WaitFor([&] { return barPixels("e2e_line_run.png") > early; }))
      << "the bar does not grow";
  ASSERT_TRUE(XDo(server.Display, At(neutral) + QStringList{"click", "1", "key", "Escape"}));
  EXPECT_TRUE(WaitFor([&] { return barPixels("e2e_line_cancelled.png") == 0; }))
      << "the bar stays; see e2e_line_cancelled.png";
  QThread::msleep(500);
  EXPECT_EQ(FileBytes(folder.filePath("line.xlsx")), oldWorkbook);
  EXPECT_EQ(FileBytes(folder.filePath("line.pdf")), oldPdf);
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{"line.csv", "line.pdf", "line.xlsx"}));

  x.Close(window);
  ASSERT_TRUE(program.Process.waitForFinished(30000));
  EXPECT_EQ(program.Process.exitCode(), 0);
}

} // namespace
} // namespace torotare::window
