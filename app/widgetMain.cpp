/*
 * Widget entry point: hands platform::TodayView::main the arguments, a name and a factory that
 * makes a TodayViewController.
 */
#include "TodayViewController.h"

#include "platform/TodayView.h"

int main(int argc, char **argv)
{
    // The process exit code is whatever TodayView::main returns.
    return platform::TodayView::main(argc, argv, QStringLiteral("vindemarkWidget"),
                                     [] { return new TodayViewController; });
}
