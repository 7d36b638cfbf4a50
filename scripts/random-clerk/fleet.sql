-- A small fleet, for a new database of the year that begins on :start. It has no documents: the clerk types those.
create temp table ledger (name, sub_group);
insert into ledger values
    ('Ravi', 'DRIVER'), ('Mohan', 'DRIVER'), ('Salim', 'DRIVER'), ('Tara', 'DRIVER'), ('Vijay', 'DRIVER'),
    ('Auto Parts', 'Sundry Creditors (R & M )'), ('Tyre House', 'Sundry Creditors (Tyres)'),
    ('Carrier', 'Sundry Creditors'), ('Hotel', 'Sundry Debtors');
insert into "mast@1" (ac_desc, grsubdesc, code1, aac_no, y_obal, drcr, br_code, bank_acc, veh_exp, flag)
    select name, grsubdesc, code1, substr(code1, 1, 2) || (20 + ledger.rowid), 0, '', 0, 0, 0, 0
    from ledger join group_sh on grsubdesc = sub_group;

insert into branch (br_code, branch, cash_ac, bank_ac, credit_ac)
    values (1, 'Delhi', 'Cash', 'Bank', 'Bank'), (2, 'Noida', 'Cash', 'Bank', 'Bank');
insert into branch_user (br_code, user_id) select br_code, 'SUPER' from branch;
insert into users (user_id, details, entry_days, audit_ac) values ('ASHA', '', 5, 0);

insert into veh_type (veh_type) values ('SEDAN');
insert into veh_group (veh_group) values ('CITY');
insert into slab (slab, rent, working) values ('DAILY', 500, 1), ('FREE', 0, 1);
insert into rec_type (rec_type) values ('CASH'), ('CARD');
insert into ch_type (ch_type) values ('PERMIT'), ('INSURANCE');
insert into veh_ch_type (ch_type) values ('OIL CHANGE');
insert into veh_ch_type_ms (ch_type, km) values ('OIL CHANGE', 5000);
insert into quality_group (ch_type_group) values ('BODY');
insert into quality_ch_type (ch_type, ch_type_group) values ('PAINT', 'BODY');

insert into vehicle (veh_no, owned_by, tran_name, br_code, veh_type, km, mdt_km)
    select column1, 'OWN', '', 1, 'SEDAN', 6000, 6000
    from (values ('DL1RY1234'), ('DL1RY2345'), ('HR26A1234'), ('DL1RY3456'));
insert into vehicle (veh_no, owned_by, tran_name, br_code, veh_type)
    values ('UP14B9876', 'MARKET', 'Carrier', 1, 'SEDAN');
insert into driver (driver, driver_id, br_code, working) select name, rowid, 1, 1 from ledger where rowid < 5;
insert into veh_issue (iss_dt, veh_no, driver, slab, rent, user_id)
    select :start, veh_no, driver, 'DAILY', 500, 'SUPER' from vehicle join driver on driver_id = vehicle.rowid
    where driver_id < 4;

insert into item_g (item_g) values ('Spares');
insert into "item@1" (item_code, item_desc, item_g, price)
    values ('OIL', 'Oil', 'Spares', 100), ('PAD', 'Pad', 'Spares', 40);
insert into "item1@1" (item_code, br_code, op_bal, qoh) select item_code, br_code, 500, 500 from "item@1", branch;

-- Tyres that wait at the retread party.
insert into tyre (tyre_no, pur_dt, pur_value, br_code, tyre_make, tyre_type, pattern, tran_name, ref_desc, i_dt,
                  cur_value)
    select 'R' || rowid, :start, 3000, 1, 'MRF', 'RADIAL', 'RIB', '', 'Tyre House', :start, 3000 from ledger;
insert into tyre1 (tyre_no, i_dt, veh_no, last_value, cur_value, ref_desc, tr_no)
    select tyre_no, i_dt, '', cur_value, cur_value, ref_desc, 0 from tyre;
