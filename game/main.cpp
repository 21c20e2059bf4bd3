// The program: the drawing hooks, start-up, the main loop, shutdown. The command line is not read.
#include "draw/frame.h"
#include "game/main_loop.h"
#include "game/startup.h"

int main()
{
    drawInstallFrameHooks();
    if (!mainStartUp()) return kStartUpFailedExitCode;
    return mainRunLoop();
}
