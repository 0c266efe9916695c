// What a screen reader reads of a running program, from the accessibility bus (its address
// in AT_SPI_BUS_ADDRESS, else asked of the session bus):
//   a11ycheck tree APP             every accessible of the application whose name contains APP,
//                                  one a line, fields split by tabs:
//                                  ROLE NAME STATES DESCRIPTION RELATIONS WINDOW CHILDREN
//                                  STATES and RELATIONS are comma lists ("focusable,showing",
//                                  "labelled-by:回数"); WINDOW is the name of its top-level
//                                  window, CHILDREN how many children it has
//   a11ycheck focus APP ROLE NAME  gives the focus to the first accessible with that role and name
//   a11ycheck listen SECONDS       for SECONDS, each accessible that takes the focus, as a
//                                  screen reader hears of it (the bus's focused state
//                                  changing to on): ROLE NAME, one a line, as it comes
// Every call waits at most two seconds, and the walk stops at kMaxNodes accessibles.
// Exit 1 when the application is not on the bus or does not answer.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

// This bounds each call, not the whole command. A walk makes several calls for each accessible, so
// a slow application can hold the program far longer than two seconds.
constexpr int kTimeoutMs = 2000;
constexpr int kMaxNodes = 3000;
// The application's top-level children count as depth 1. An accessible at depth 40 is still
// listed, but its children are not followed, so a tree that loops back on itself cannot descend
// forever.
constexpr int kMaxDepth = 40;
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");

// The state bits' names, by bit number, and the relations' names, by type.
// clang-format off
const char* const kStateNames[] = {
    "invalid", "active", "armed", "busy", "checked",
    "collapsed", "defunct", "editable", "enabled", "expandable",
    "expanded", "focusable", "focused", "has-tooltip", "horizontal",
    "iconified", "modal", "multi-line", "multiselectable", "opaque",
    "pressed", "resizable", "selectable", "selected", "sensitive",
    "showing", "single-line", "stale", "transient", "vertical",
    "visible", "manages-descendants", "indeterminate", "required", "truncated",
    "animated", "invalid-entry", "supports-autocompletion", "selectable-text", "is-default",
    "visited", "checkable", "has-popup", "read-only"
};

// The position is the relation's number on the bus, so entries must keep their order: type 2 reads
// "labelled-by".
const char* const kRelationNames[] = {
    "null", "label-for", "labelled-by", "controller-for", "controlled-by",
    "member-of", "tooltip-for", "node-child-of", "node-parent-of", "extended",
    "flows-to", "flows-from", "subwindow-of", "embeds", "embedded-by",
    "popup-for", "parent-window-of", "description-for", "described-by", "details",
    "details-for", "error-message", "error-for"
};
// clang-format on

struct Ref {
  // An object path is unique only within one connection, so an accessible is identified by service
  // and path together.
  QString service;
  QString path;
};

// Each method blocks on the bus, and the readers turn a failed call into an empty result. Callers
// therefore cannot tell an accessible that has no name from one that did not answer.
class Bus {
 public:
  explicit Bus(const QDBusConnection& connection) : c_(connection) {}

  // An error reply or a timeout gives nullopt, while a successful reply without values gives an
  // empty list. Callers test for both before they take the first value.
  std::optional<QList<QVariant>> call(const Ref& r, const QString& interface, const QString& method,
                                      const QList<QVariant>& args = {}) const {
    QDBusMessage m = QDBusMessage::createMethodCall(r.service, r.path, interface, method);
    m.setArguments(args);
    const QDBusMessage reply = c_.call(m, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) return std::nullopt;
    return reply.arguments();
  }

  // Get wraps its result in a D-Bus variant, so the value is unwrapped twice: first to the
  // QDBusVariant, then to the string inside it. Only properties of the Accessible interface can be
  // read this way.
  QString property(const Ref& r, const char* name) const {
    const auto reply = call(r, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                            {kAccessible, QString::fromLatin1(name)});
    if (!reply || reply->isEmpty()) return {};
    return reply->first().value<QDBusVariant>().variant().toString();
  }

  QString text(const Ref& r, const char* method) const {
    const auto reply = call(r, kAccessible, QString::fromLatin1(method));
    return reply && !reply->isEmpty() ? reply->first().toString() : QString();
  }

  std::vector<Ref> children(const Ref& r) const {
    std::vector<Ref> refs;
    const auto reply = call(r, kAccessible, QStringLiteral("GetChildren"));
    if (!reply || reply->isEmpty()) return refs;
    // Qt leaves an array of structures undecoded in a QDBusArgument, so it is read by hand.
    // Reading moves forward through the data, and each begin needs its matching end.
    const QDBusArgument a = reply->first().value<QDBusArgument>();
    a.beginArray();
    while (!a.atEnd()) refs.push_back(ref(a));
    a.endArray();
    return refs;
  }

  QStringList states(const Ref& r) const {
    QStringList names;
    const auto reply = call(r, kAccessible, QStringLiteral("GetState"));
    if (!reply || reply->isEmpty()) return names;
    QList<uint> words;
    reply->first().value<QDBusArgument>() >> words;
    // The states are one bit set spread over 32-bit words, lowest word first. Bit 12 of word 0 is
    // state 12, "focused"; bit 1 of word 1 is 1 * 32 + 1 = 33, "required".
    for (int word = 0; word < words.size(); ++word)
      for (int bit = 0; bit < 32; ++bit)
        if (words[word] & (1u << bit)) {
          const auto n = static_cast<std::size_t>(word * 32 + bit);
          // A number beyond the table is still reported, for example as "state-44", rather than
          // read past its end.
          names << (n < std::size(kStateNames) ? QString::fromLatin1(kStateNames[n])
                                               : QStringLiteral("state-%1").arg(n));
        }
    return names;
  }

  // Each relation with the names of its targets.
  QStringList relations(const Ref& r) const {
    // A relation with two targets gives two entries of the same kind, and one without targets
    // gives none.
    QStringList out;
    const auto reply = call(r, kAccessible, QStringLiteral("GetRelationSet"));
    if (!reply || reply->isEmpty()) return out;
    const QDBusArgument a = reply->first().value<QDBusArgument>();
    a.beginArray();
    while (!a.atEnd()) {
      a.beginStructure();
      uint type = 0;
      // The type comes before the targets in the structure and has to be read first, since the
      // argument can only be read in order.
      a >> type;
      const QString kind = type < std::size(kRelationNames) ? QString::fromLatin1(kRelationNames[type])
                                                            : QStringLiteral("relation-%1").arg(type);
      // Each target costs one more blocking call, to fetch its name.
      a.beginArray();
      while (!a.atEnd()) out << kind + QLatin1Char(':') + property(ref(a), "Name");
      a.endArray();
      a.endStructure();
    }
    a.endArray();
    return out;
  }

  // True only when the accessible itself answers that it took the focus. An error reply, as from
  // an object without the Component interface, counts as a refusal.
  bool grabFocus(const Ref& r) const {
    const auto reply = call(r, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GrabFocus"));
    return reply && !reply->isEmpty() && reply->first().toBool();
  }

  // The application whose root's name contains `name`.
  std::optional<Ref> application(const QString& name) const {
    const QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames"));
    const QDBusMessage reply = c_.call(m, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    for (const QString& service : reply.arguments().first().toStringList()) {
      // Names that start with a colon are the unique ones, one for each connection. Skipping the
      // others avoids asking the same program twice.
      if (!service.startsWith(QLatin1Char(':'))) continue;
      const Ref root{service, kRoot};
      // Connections without an accessible root answer with an error, which reads as an empty name.
      // The match is case-sensitive, and the first in the bus's order wins.
      if (property(root, "Name").contains(name)) return root;
    }
    return std::nullopt;
  }

 private:
  // Reads one service and path pair and leaves the argument at the next element, which is what
  // lets the callers loop until atEnd.
  static Ref ref(const QDBusArgument& a) {
    QString service;
    QDBusObjectPath path;
    a.beginStructure();
    a >> service >> path;
    a.endStructure();
    return {service, path.path()};
  }
  QDBusConnection c_;
};

struct Node {
  Ref ref;
  QString role, name, window;
  std::size_t children = 0;
};

// Every accessible under the application's root, parents before their children.
std::vector<Node> walk(const Bus& bus, const Ref& root) {
  std::vector<Node> nodes;
  // A stack of accessibles still to visit, each with its depth. Role and name are fetched when an
  // entry is pushed, not when it is visited.
  std::vector<std::pair<Node, int>> pending;
  for (const Ref& r : bus.children(root)) {
    // A top-level accessible's own name is also its window name, which its descendants then
    // inherit.
    const QString name = bus.property(r, "Name");
    pending.push_back({{r, bus.text(r, "GetRoleName"), name, name}, 1});
  }
  // The stack is taken from the back, so the order is reversed to visit the first window first.
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty() && static_cast<int>(nodes.size()) < kMaxNodes) {
    // This copies the entry, which must outlive the pop on the next line.
    auto [node, depth] = pending.back();
    pending.pop_back();
    const std::vector<Ref> kids = bus.children(node.ref);
    // Counted before the depth check, so the number is right even where the children are not
    // followed.
    node.children = kids.size();
    nodes.push_back(node);
    if (depth >= kMaxDepth) continue;
    // Children A and B are pushed as B, A, so A and everything below it come out before B.
    for (auto k = kids.rbegin(); k != kids.rend(); ++k)
      pending.push_back(
          {{*k, bus.text(*k, "GetRoleName"), bus.property(*k, "Name"), node.window}, depth + 1});
  }
  return nodes;
}

// Tabs and line breaks would split a field or a line.
QString flat(QString s) {
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

int printTree(const Bus& bus, const Ref& app) {
  for (const Node& n : walk(bus, app)) {
    // The order here is the output format. An empty field keeps its tab, so a line has seven
    // fields whatever is missing.
    const QStringList fields = {n.role,
                                n.name,
                                bus.states(n.ref).join(QLatin1Char(',')),
                                bus.property(n.ref, "Description"),
                                bus.relations(n.ref).join(QLatin1Char(',')),
                                n.window,
                                QString::number(n.children)};
    QStringList shown;
    for (const QString& f : fields) shown << flat(f);
    std::printf("%s\n", shown.join(QLatin1Char('\t')).toUtf8().constData());
  }
  return 0;
}

// Role and name must match exactly. Only the first match is tried: if it refuses the focus, the
// result is 1 even when a later one would also match.
int focus(const Bus& bus, const Ref& app, const QString& role, const QString& name) {
  for (const Node& n : walk(bus, app))
    if (n.role == role && n.name == name) return bus.grabFocus(n.ref) ? 0 : 1;
  std::fprintf(stderr, "no %s named %s\n", role.toUtf8().constData(), name.toUtf8().constData());
  return 1;
}

// Tells the registry that a listener wants the focus events, as a screen reader does: the
// program's bridge sends them only then.
bool listenForFocus(const QDBusConnection& c) {
  // Both registrations must succeed; the first failure ends the attempt.
  for (const char* event : {"object:state-changed:", "focus:"}) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
        QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
    m.setArguments({QString::fromLatin1(event)});
    if (c.call(m, QDBus::Block, kTimeoutMs).type() != QDBusMessage::ReplyMessage) return false;
  }
  return true;
}

class FocusListener : public QObject {
  Q_OBJECT

 public:
  explicit FocusListener(const QDBusConnection& c) : bus_(c) {}

 public slots:
  // The signal carries the state's name, then 1 for on or 0 for off. "focused" with 1 prints a
  // line; "focused" with 0, the accessible losing the focus, is dropped.
  void stateChanged(const QDBusMessage& m) {
    const QList<QVariant> args = m.arguments();
    if (args.size() < 2 || args[0].toString() != QLatin1String("focused") || args[1].toInt() != 1) return;
    // The signal comes from the accessible itself, so its sender and path are enough to ask for
    // role and name.
    const Ref r{m.service(), m.path()};
    std::printf("%s\t%s\n", bus_.text(r, "GetRoleName").toUtf8().constData(),
                bus_.property(r, "Name").replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
    // Output to a pipe is buffered in blocks, so without this a reader would not see each line as
    // it comes.
    std::fflush(stdout);
  }

 private:
  Bus bus_;
};

std::optional<QString> busAddress() {
  const QByteArray given = qgetenv("AT_SPI_BUS_ADDRESS");
  // An empty variable counts as unset. When it has a value, the session bus is not contacted.
  if (!given.isEmpty()) return QString::fromLocal8Bit(given);
  const QDBusMessage m =
      QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                     QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
  const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, kTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
  return reply.arguments().first().toString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication program(argc, argv);
  const QStringList args = QCoreApplication::arguments().mid(1);
  // value() gives an empty string when there are no arguments, which leads to the usage text.
  const QString command = args.value(0);
  // The sizes include the command word, and they guarantee that the later args[1] to args[3]
  // exist.
  if (!((command == QLatin1String("tree") && args.size() == 2) ||
        (command == QLatin1String("focus") && args.size() == 4) ||
        (command == QLatin1String("listen") && args.size() == 2))) {
    std::fprintf(stderr,
                 "usage: a11ycheck tree APP\n"
                 "       a11ycheck focus APP ROLE NAME\n"
                 "       a11ycheck listen SECONDS\n");
    return 2;
  }
  const std::optional<QString> address = busAddress();
  if (!address) {
    std::fprintf(stderr, "no accessibility bus\n");
    return 1;
  }
  // The name keeps this connection apart in Qt from the session bus used to find the address.
  const QDBusConnection connection = QDBusConnection::connectToBus(*address, QStringLiteral("a11y"));
  if (!connection.isConnected()) {
    std::fprintf(stderr, "cannot connect to the accessibility bus\n");
    return 1;
  }
  const Bus bus(connection);
  if (command == QLatin1String("listen")) {
    FocusListener listener(connection);
    // connect() needs a non-const object; the copy refers to the same connection.
    QDBusConnection c = connection;
    // Empty service and path match any sender and object. The slot is connected before the
    // registry is told, so no event can arrive unheard in between.
    if (!c.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
                   QStringLiteral("StateChanged"), &listener, SLOT(stateChanged(QDBusMessage))) ||
        !listenForFocus(connection)) {
      std::fprintf(stderr, "cannot listen for focus events\n");
      return 1;
    }
    // The timer runs only inside exec(), so it is set first: 5 gives 5000 ms. Text that is not a
    // number gives 0 and ends listening at once.
    QTimer::singleShot(args[1].toInt() * 1000, &program, &QCoreApplication::quit);
    return program.exec();
  }
  const std::optional<Ref> app = bus.application(args[1]);
  if (!app) {
    std::fprintf(stderr, "%s is not on the accessibility bus\n", args[1].toUtf8().constData());
    return 1;
  }
  if (command == QLatin1String("tree")) return printTree(bus, *app);
  return focus(bus, *app, args[2], args[3]);
}

#include "a11ycheck.moc"
