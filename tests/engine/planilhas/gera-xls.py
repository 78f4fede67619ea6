#!/usr/bin/python3
# Writes DESTINACAO_RECURSO_2016.xls beside this script: the resource
# destinations of 2016 as the court publishes them in Excel 97-2003 form,
# with the cases the import and the spreadsheet reader must handle (numbers
# that become codes, a fraction, accents, a row left out, a second sheet that
# is never read). Needs python3-xlwt; run it again only when the rows change.
import os
import xlwt

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Destinacao")
rows = {
    0: ["EXERCICIO", "DESTREC_CODIGO", "DESTREC_DESCRICAO", "VALOR"],
    1: [2016, 100000, "RECURSOS ORDINÁRIOS", 0.5],
    2: [2016, 12, "SAÚDE - AÇÕES E SERVIÇOS", 1234.25],
    3: ["2016", "1.02-000", "EDUCAÇÃO", None],
    # row 5 is left out: the import ends there
    5: [2016, 300000, "DEPOIS DA LINHA VAZIA", -2],
}
for r, values in rows.items():
    for c, v in enumerate(values):
        if v is not None:
            sheet.write(r, c, v)
other = book.add_sheet("Outra")
other.write(0, 0, "NUNCA LIDA")
other.write(9, 1, 99)
book.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "DESTINACAO_RECURSO_2016.xls"))
