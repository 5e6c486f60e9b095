// A second start of the program: hands its last argument to the running instance.
#include "app/KwmFileNameSender.h"

int main(int argc, char** argv)
{
    return runSecondInstance(argc, argv);
}
