-- Synthetic large municipality for benchmarks, on top of the asset scale
-- data (db/patrimonio/scale.sql): GERA_ESCALA_COMISSOES(N) appoints one
-- commission a month (CODIGO_COM 1000000 + month, ordinance 1000 + month,
-- dated the month's first day) with three members (a staff member, a CPF,
-- a CNPJ), and names it in every revaluation movement of the large
-- municipality's assets of its month (their monthly depreciation). N is
-- not used: the movements are those the asset scale made for its N.
-- scripts/make-db --scale N creates the procedure from this file, runs it
-- once and drops it.

SET TERM ^ ;

CREATE OR ALTER PROCEDURE GERA_ESCALA_COMISSOES (N INTEGER)
AS
  DECLARE VARIABLE M INTEGER;
BEGIN
  M = 1;
  WHILE (M <= 12) DO
  BEGIN
    INSERT INTO PT_COMISSAO_REAV (CODIGO_COM, PORTARIA_COM, DTPORTARIA_COM)
    VALUES (1000000 + :M, 1000 + :M, CAST('2016-' || :M || '-01' AS DATE));
    INSERT INTO PT_MEMBRO_COM_REAV (CODIGO_MEM, CODIGO_COM_MEM, TIPO_MEM, MATRIC_MEM, CPF_MEM)
    VALUES (1000000 + 3 * :M, 1000000 + :M, '1', LPAD(:M, 6, '0'), NULL);
    INSERT INTO PT_MEMBRO_COM_REAV (CODIGO_MEM, CODIGO_COM_MEM, TIPO_MEM, MATRIC_MEM, CPF_MEM)
    VALUES (1000001 + 3 * :M, 1000000 + :M, '2', NULL, '264.575.131-82');
    INSERT INTO PT_MEMBRO_COM_REAV (CODIGO_MEM, CODIGO_COM_MEM, TIPO_MEM, MATRIC_MEM, CPF_MEM)
    VALUES (1000002 + 3 * :M, 1000000 + :M, '2', NULL, '46.031.512/0001-16');
    M = M + 1;
  END
  UPDATE PT_MOVBEM SET CODIGO_COM_MOV = 1000000 + EXTRACT(MONTH FROM DATA_MOV)
   WHERE CODIGO_MOV >= 1000001 AND TIPO_MOV = 'R' AND DATA_MOV IS NOT NULL;
END^

SET TERM ; ^
