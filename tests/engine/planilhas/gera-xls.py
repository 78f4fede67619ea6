#!/usr/bin/python3
# Writes DESTINACAO_RECURSO_2016.xls beside this script: the resource
# destinations of 2016 as the court publishes them in Excel 97-2003 form,
# with the cases the import and the spreadsheet reader must handle (numbers
# that become codes, a fraction, accents, a row left out, a second sheet that
# is never read). Needs python3-xlwt; run it again only when the rows change.
#
# Also DATAS.xls and DATAS_1904.xls, one in each date system: column A holds
# each number under the format written in column B (C holds the number under
# the general format), the rows of the spreadsheet reader's test that reads
# them beside an .xlsx of the same cells.
import os
import xlwt

here = os.path.dirname(os.path.abspath(__file__))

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
book.save(os.path.join(here, "DESTINACAO_RECURSO_2016.xls"))

dates = [
    ("M/D/YY", 42370),            # built-in 14
    ("M/D/YY", 42370.5),
    ("DD/MM/YYYY", 42370),
    ("M/D/YY h:mm", 42370.5),     # built-in 22
    ("DD/MM/YYYY hh:mm:ss", 42370.75),
    ("h:mm:ss", 0.5),             # built-in 21
    ("hh:mm:ss", 42370.25),
    ("[h]:mm:ss", 1.25),          # built-in 46
    ("M/D/YY", 60),
    ("M/D/YY", 1),
    ("0.00", 42370.5),
    ("#,##0", 42370),
    ("General", 42370.5),
]
for name, date1904 in (("DATAS.xls", False), ("DATAS_1904.xls", True)):
    book = xlwt.Workbook(encoding="utf-8")
    book.dates_1904 = date1904
    sheet = book.add_sheet("Datas")
    for r, (code, value) in enumerate(dates):
        sheet.write(r, 0, value, xlwt.easyxf(num_format_str=code))
        sheet.write(r, 1, code)
        sheet.write(r, 2, value)
    book.save(os.path.join(here, name))
