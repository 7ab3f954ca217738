#include "app/entry.h"

int main(int argc, char** argv) { return picsort::app::runPicsort(argc, argv); }
