// Orvane: customer management.
#include "apps/orvane/wiring/OrvaneWiring.h"
#include "shell/StartSequence.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    shell::StartSequence start;
    wiring::wireOrvane(start);
    return start.run();
}
