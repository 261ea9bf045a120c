#include "fendrelapp.h"

int main(int argc, char **argv)
{
    return runFendrel(argc, argv);
}
