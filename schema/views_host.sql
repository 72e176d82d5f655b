-- Host views that the plug-in reads: the address dictionary and the two
-- lookup lists.  Names are unquoted, so that the script runs unchanged on an
-- Oracle server, where the plug-in's unquoted names fold to upper case.

-- Patient-information dictionary (address tree: ZDLB00 '1'..'4').
create view VM_BM_BRXXZD as
select XXZDID, MC0000, ZDLB00, FJDID0, SFMRZ0
from BM_BRXXZD;

-- Diagnosis lookup.  The lookups lower-case what the user types, so the
-- code column holds lower-case codes, as the pinyin and wubi columns do.
-- The stored codes are lower case already; lower() keeps a code table
-- loaded in upper case searchable by code.
-- COLOUR is a font colour number in the host's BGR form: 255 (red) marks a
-- code flagged as a foodborne disease.
create view VW_XT_ICD900 as
select JBMC00, lower(ICD900) ICD900, PYSM00, WBSM00,
  case when SFSYJB = 'Y' then 255 else 0 end COLOUR
from XT_ICD900;

-- Department lookup; BMXZ00 '1' are the clinical departments.  Codes in
-- lower case, as above.
create view VW_YJ_KDKS00 as
select BMMC00 bmmc00, lower(BH0000) bh0000, PYSM00 pysm00, WBSM00 wbsm00,
  lower(BMBH00) bmbh00, BMXZ00
from BM_BMBM00;
