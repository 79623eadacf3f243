// The game template's alert layout: a titled dialog on a plain fill with
// its answer buttons side by side under the text. A chained handler may
// veto or adjust each step and hears the answer first.
#pragma once

#include "gui/gamemenuhandler.h"

class CGameTemplateAlert : public CTAVAlert
{
public:
    // The texts are text keys; the chained handler may be null.
    CGameTemplateAlert(const char* title, const char* body, CTAVMenu* followUp,
                       tavGameAlertCallbackHandler* chained, tINT32 type = eAlertOK);

    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title) override;
    tINT32 getTextPosition(CGameMenuHandler* handler, tavPoint2i& out, const char* text) override;
    tINT32 getButtonPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tUINT32 count,
                             tavWidget* button) override;
    tINT32 draw(CGameMenuHandler* handler) override;
    tINT32 onButton(CGameMenuHandler* handler, tUINTPTR id) override;

    tINT32 getType() const { return m_iType; }

private:
    tavGameAlertCallbackHandler* m_pChained;
    tINT32 m_iType;
};
