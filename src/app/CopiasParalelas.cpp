#include "app/CopiasParalelas.h"

#include "app/Funcoes.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace {
// One thread: the folder takes one new file at a time, so a second thread
// saved no time; it only waited on the first inside the file system, and
// that waiting cost about a third more processor time for the month's
// invoices than one thread copying them alone.
constexpr size_t kFios = 1;
} // namespace

CopiasParalelas::CopiasParalelas() : m_filas(kFios)
{
    for (size_t i = 0; i < kFios; ++i)
        m_fios.emplace_back([this, i] { trabalha(i); });
}

CopiasParalelas::~CopiasParalelas()
{
    {
        const std::lock_guard<std::mutex> l(m_trava);
        m_fim = true;
        for (Fila &f : m_filas)
            f.pedidos.clear();
    }
    m_chegou.notify_all();
    for (std::thread &t : m_fios)
        t.join();
}

void CopiasParalelas::Copia(const QString &origem, const QString &destino, bool substitui, int marca)
{
    {
        const std::lock_guard<std::mutex> l(m_trava);
        // One name, one thread: two copies to it never cross.
        Fila &f = m_filas[qHash(destino.toUpper()) % m_filas.size()];
        f.pedidos.push_back({origem, destino, substitui, marca, m_ordem++});
    }
    m_chegou.notify_all();
}

std::vector<CopiasParalelas::Falha> CopiasParalelas::Espera()
{
    std::unique_lock<std::mutex> l(m_trava);
    m_terminou.wait(l, [this] {
        return std::all_of(m_filas.begin(), m_filas.end(),
                           [](const Fila &f) { return f.pedidos.empty() && !f.ocupada; });
    });
    std::sort(m_falhas.begin(), m_falhas.end(),
              [](const Resultado &a, const Resultado &b) { return a.ordem < b.ordem; });
    std::vector<Falha> falhas;
    for (Resultado &r : m_falhas)
        falhas.push_back(std::move(r.falha));
    m_falhas.clear();
    return falhas;
}

void CopiasParalelas::trabalha(size_t indice)
{
    Fila &fila = m_filas[indice];
    std::unique_lock<std::mutex> l(m_trava);
    for (;;) {
        m_chegou.wait(l, [&] { return m_fim || !fila.pedidos.empty(); });
        if (fila.pedidos.empty())
            return; // m_fim
        const Pedido p = std::move(fila.pedidos.front());
        fila.pedidos.pop_front();
        fila.ocupada = true;
        l.unlock();

        if (p.substitui)
            QFile::remove(p.destino);
        QString motivo;
        const bool copiou = CopiandoArquivo(p.origem, p.destino, false, &motivo);

        l.lock();
        if (!copiou)
            m_falhas.push_back({p.ordem, {p.marca, motivo}});
        fila.ocupada = false;
        m_terminou.notify_all();
    }
}
