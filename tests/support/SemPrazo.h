#pragma once
// What a test waits for (a tool or program of its own to start, answer or
// end, the database to be made) is waited for with no limit of its own:
// ctest's limit bounds every test, so a slow or loaded machine makes the
// test slower, never failed. A wait that is itself what the test checks (a
// deadline the program keeps, a process that must still be running after a
// while) keeps its time.

// For QProcess::waitForStarted/waitForFinished/waitForReadyRead.
constexpr int kSemPrazo = -1;

// For QTRY_*_WITH_TIMEOUT, which takes a count of milliseconds (and doubles
// it for its report): a day.
constexpr int kSemPrazoQTry = 24 * 60 * 60 * 1000;
