#include "app/ui/SaidaDeCampos.h"

#include "app/ui/FuncoesCampos.h"
#include "platform/ui/DataBinding.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QTimer>
#include <QWidget>

SaidaDeCampos::SaidaDeCampos(QObject *dono, std::function<bool()> ativo) : QObject(dono), m_ativo(std::move(ativo)) {}

void SaidaDeCampos::liga(QWidget *controle, Tipo tipo, std::function<bool()> executa, QWidget *consultado)
{
    if (!m_saidas.contains(controle))
        controle->installEventFilter(this);
    m_saidas[controle].append({tipo, std::move(executa), consultado ? consultado : controle});
    if (consultado)
        m_consultados.insert(consultado);
}

void SaidaDeCampos::Liga(QWidget *controle, std::function<void()> acao)
{
    liga(controle, Tipo::Acao, [acao = std::move(acao)] {
        acao();
        return true;
    }, nullptr);
}

void SaidaDeCampos::LigaConsulta(QWidget *controle, std::function<bool()> consulta, QWidget *consultado)
{
    liga(controle, Tipo::Consulta, [consulta = std::move(consulta)] { return !consulta(); }, consultado);
}

void SaidaDeCampos::LigaVerificacao(QWidget *controle, std::function<bool()> verifica)
{
    liga(controle, Tipo::Verificacao, std::move(verifica), nullptr);
}

void SaidaDeCampos::atendido(QWidget *w)
{
    if (w && !m_recusados.contains(w) && (m_saidas.contains(w) || m_consultados.contains(w)))
        m_atendidos.insert(w, TextoDoCampo(w));
}

bool SaidaDeCampos::jaAtendido(QWidget *w) const
{
    const auto a = m_atendidos.constFind(w);
    return a != m_atendidos.cend() && *a == TextoDoCampo(w);
}

bool SaidaDeCampos::executa(QWidget *w, bool salvando)
{
    if (!m_ativo() || !w->isEnabled())
        return true;
    // What its column cannot take ("aΩb", "12x") is no code to look up or
    // check: a picker opened for it would take the focus, while the save
    // refuses it by name and puts the focus back on it.
    if (!DataBinding::Readable(w))
        return true;
    QWidget *janela = w->window();
    const QPointer<QWidget> focoAntes(janela->focusWidget());
    const QPointer<QWidget> vivo(w);
    const QList<Saida> saidas = m_saidas.value(w);
    for (const Saida &s : saidas) {
        // For the save, what has been answered stands.
        if (salvando && s.consultado && jaAtendido(s.consultado))
            continue;
        if (s.executa())
            continue;
        if (!vivo)
            return true;
        if (s.tipo == Tipo::Verificacao) {
            // Refused: its check answers for it at every save from now on,
            // wherever it has put the focus, until it passes.
            if (!m_recusados.contains(w))
                m_recusados.append(w);
            m_atendidos.remove(w);
            return false;
        }
        // A picker was shown: what it left in the field looked up, in the
        // field left and in the field it gave the focus to, is the clerk's
        // answer.
        atendido(s.consultado);
        atendido(w);
        atendido(janela->focusWidget());
        if (salvando)
            return false;
    }
    if (!vivo)
        return true;
    m_recusados.removeAll(w);
    // A box or a picker gave the focus back to a field: answered.
    if (QWidget *foco = janela->focusWidget(); foco != focoAntes)
        atendido(foco);
    return true;
}

bool SaidaDeCampos::Conclui()
{
    QList<QPointer<QWidget>> alvos = std::exchange(m_pendentes, {});
    const qsizetype deixados = alvos.size();
    QList<QPointer<QWidget>> outros{m_dentro};
    outros += m_recusados;
    for (QWidget *w : std::as_const(outros))
        if (w && !alvos.contains(w) && m_saidas.contains(w))
            alvos.append(w);
    for (qsizetype i = 0; i < alvos.size(); ++i) {
        QWidget *w = alvos.at(i);
        if (!w)
            continue;
        // Holding the focus, not left yet: its leaving, when it comes, has
        // nothing to run once its exits pass here.
        const bool retido = i >= deixados && (w == m_dentro || w->window()->focusWidget() == w);
        if (executa(w, true)) {
            if (retido && alvos.at(i))
                m_concluidos.insert(w, TextoDoCampo(w));
            continue;
        }
        // Stopped here: the others left meanwhile run by their own exits.
        for (qsizetype j = i + 1; j < deixados; ++j)
            if (alvos.at(j))
                m_pendentes.append(alvos.at(j));
        return false;
    }
    return true;
}

void SaidaDeCampos::Esquece()
{
    m_dentro = nullptr;
    m_recusados.clear();
    m_pendentes.clear();
    m_concluidos.clear();
    m_atendidos.clear();
}

void SaidaDeCampos::aposSair(QWidget *w)
{
    // Once the focus has settled: a button clicked meanwhile (Fechar,
    // Confirmar) has already done its work, "Confirmar" having run the
    // exits of this leaving first. A button still held down by the press
    // that took the focus is waited for: its click comes with the release.
    QPointer<QWidget> alvo(w);
    QTimer::singleShot(0, this, [this, alvo] {
        if (!alvo)
            return;
        auto *botao = qobject_cast<QAbstractButton *>(alvo->window()->focusWidget());
        const auto roda = [this, alvo] {
            if (alvo && m_pendentes.removeAll(alvo) > 0)
                executa(alvo, false);
        };
        if (!botao || !botao->isDown()) {
            roda();
            return;
        }
        connect(
            botao, &QAbstractButton::released, this, [this, roda] { QTimer::singleShot(0, this, roda); },
            Qt::SingleShotConnection);
    });
}

bool SaidaDeCampos::eventFilter(QObject *o, QEvent *e)
{
    const bool entra = e->type() == QEvent::FocusIn;
    if ((entra || e->type() == QEvent::FocusOut) && m_saidas.contains(o)) {
        auto *w = static_cast<QWidget *>(o);
        const auto razao = static_cast<QFocusEvent *>(e)->reason();
        if (entra) {
            m_dentro = w;
        } else if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason) {
            if (m_dentro == w)
                m_dentro = nullptr;
            const auto concluido = m_concluidos.constFind(w);
            const bool jaRodou = concluido != m_concluidos.cend() && *concluido == TextoDoCampo(w);
            m_concluidos.remove(w);
            if (!jaRodou) {
                if (!m_pendentes.contains(w))
                    m_pendentes.append(w);
                aposSair(w);
            }
        }
    }
    return QObject::eventFilter(o, e);
}
