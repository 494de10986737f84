// Orvane: customer management.
#include "apps/orvane/wiring/OrvaneWiring.h"
#include "platform/db/Connection.h"
#include "shell/StartSequence.h"
#include "store/DatabaseChoice.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The database target, chosen from the program folder and the command line, is set before the
    // start sequence is built and run.
    db::Connection::setTarget(store::chooseDatabase(QCoreApplication::applicationDirPath(), app.arguments()));
    shell::StartSequence start;
    wiring::wireOrvane(start);
    return start.run();
}
