// The program: start-up, the main loop, shutdown. The command line is not read.
#include "game/main_loop.h"
#include "game/startup.h"

int main()
{
    if (!mainStartUp()) return 0;
    return mainRunLoop();
}
