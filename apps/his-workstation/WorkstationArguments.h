#pragma once

#include <QStringList>
#include <vector>

// The command line shared with Qt. Qt sees it without the workstation's own
// options (it reads --plugin as its own), and the workstation parses what Qt's
// application object leaves of it (-platform NAME, -style NAME are Qt's).
class WorkstationArguments {
public:
    WorkstationArguments(int argc, char *argv[]);

    // For the application object, which takes its own options out of them.
    int &QtCount() { return qtCount; }
    char **QtArguments() { return forQt.data(); }

    // All the arguments; once the application object exists, those it left.
    QStringList Ours() const;

private:
    std::vector<char *> all, offered, forQt;
    int qtCount = 0;
};
