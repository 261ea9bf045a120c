#pragma once
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A project read the way qmake reads it, as far as values go: comments, continuation lines,
// include() of other files (relative to the including file), the operators = += -= *=, and
// $$VAR / $${VAR} expanded where the variable is known (left as written where it is not).
// Scopes are either evaluated against a set of true conditions, or left undecided: then an
// assignment under a scope ("win32 { ... } else { ... }", "win32: ...") changes no value and
// is listed with its condition instead. No disk access but through the loader.
namespace ProEvaluator
{

struct Assignment {
    QString variable;
    QString op;         // "=", "+=", "-=", "*=", "~="
    QStringList values; // expanded as far as known
    QString scope;      // "win32", "!win32", "win32:debug", ... ; "" outside any scope
    QString file;
    int line = 0; // 1 = first
};

struct Result {
    QMap<QString, QStringList> values; // variables as evaluated
    QVector<Assignment> scoped;        // undecided mode: assignments under a scope
    QStringList included;              // files read through include(), in order
    QStringList unreadIncludes;        // include() of files that could not be read
};

// Reads a file's text into text; false when it cannot.
using Loader = std::function<bool(const QString &path, QString *text)>;

struct Options {
    bool evaluateScopes = false;
    // Conditions that hold when scopes are evaluated (e.g. "unix", "linux", "gcc", or a test
    // written out, "qtHaveModule(widgets)"); a name also holds when CONFIG contains it.
    QSet<QString> trueConditions;
};

// path names the file text was read from (absolute); it gives PWD and the base of include().
Result evaluate(const QString &text, const QString &path, const Loader &load,
                const Options &options = Options());

// A loader over the disk.
Loader diskLoader();

} // namespace ProEvaluator
