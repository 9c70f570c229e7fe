/*
 * Passes the command line to qv::Main and returns its result.
 */
#include "app/mdSubMain.h"

int main(int argc, char* argv[]) { return qv::Main(argc, argv); }
