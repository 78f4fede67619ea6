#pragma once
// The workstation's time zone while a test runs: TZ set and read again by the
// C library, which Qt's local times follow; the zone before is given back at
// the end. The clerks run America/Sao_Paulo, where the clocks went from 00:00
// to 01:00 on 16/10/2016 (that midnight does not exist there) and from 00:00
// back to 23:00 on 21/02/2016 (the last hour of 20/02/2016 comes twice).
// Declared as the first member of a test class, the zone holds from before
// any value of the test is made.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class FusoHorario {
public:
    explicit FusoHorario(const char *zona = "America/Sao_Paulo")
        : m_havia(qEnvironmentVariableIsSet("TZ")), m_antes(qgetenv("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoHorario()
    {
        if (m_havia)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoHorario(const FusoHorario &) = delete;
    FusoHorario &operator=(const FusoHorario &) = delete;

private:
    bool m_havia;
    QByteArray m_antes;
};
