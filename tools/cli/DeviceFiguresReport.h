#pragma once

class DeviceFiguresModel;

// `run`: each device's figures at the end of a run, as the sending window shows them, on
// standard error.
class DeviceFiguresReport {
public:
    static void print(const DeviceFiguresModel& figures);
};
